// A host that exports CanvoraFindResource itself (as a program linked with
// -rdynamic does) must not capture the lookups of the modules it loads: each
// module reads its own resources.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "platform/loaded_module.h"
#include "platform/program_folder.h"
#include "platform/resource_table.h"

namespace {

std::string Text(std::span<const unsigned char> bytes) { return {bytes.begin(), bytes.end()}; }

TEST(ResourceCapture, AModuleReadsItsOwnResourcesUnderAHostThatExportsTheLookup) {
    // The premise: this program exports the name, with a profile of the same name.
    ASSERT_NE(dlsym(RTLD_DEFAULT, canvora::platform::kResourceLookupName), nullptr);
    EXPECT_EQ(Text(canvora::platform::FindOwnResource("PRO", "Probe")), "[Step]\nKey=<0>host\n");

    canvora::platform::LoadedModule module(
        canvora::platform::JoinPath(canvora::platform::ProgramFolder(), "ResourceProbe.dl"));
    ASSERT_TRUE(module.IsOpen()) << module.Error();
    auto ownProfile = module.Function<const char* (*)()>("ProbeOwnProfile");
    ASSERT_NE(ownProfile, nullptr);
    ASSERT_NE(ownProfile(), nullptr);
    EXPECT_EQ(std::string(ownProfile()), "[Step]\nKey=<0>5\n") << "the module read the host's profile";
    EXPECT_EQ(Text(module.Resource("PRO", "Probe")), "[Step]\nKey=<0>5\n");
}

}  // namespace
