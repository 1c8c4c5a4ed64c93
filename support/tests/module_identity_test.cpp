// The identity rule: the first 48 bytes of the module's text against the host's.
#include <gtest/gtest.h>

#include <string>

#include "support/module_identity.h"

namespace canvora::support {
namespace {

std::span<const unsigned char> Bytes(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

TEST(ModuleIdentity, TheFirstFortyEightBytesDecide) {
    const std::string host(48, 'K');
    struct Case {
        std::string module;
        bool passes;
    } cases[] = {
        {host, true},
        {host + "and more after it", true},
        {host.substr(0, 47), false},
        {"", false},
        {std::string(47, 'K') + "X", false},
        {"X" + host, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IdentityMatches(Bytes(c.module), Bytes(host)), c.passes) << c.module;
    // A host without its whole text accepts nothing, not even the same bytes.
    EXPECT_FALSE(IdentityMatches(Bytes(host.substr(0, 10)), Bytes(host.substr(0, 10))));
}

}  // namespace
}  // namespace canvora::support
