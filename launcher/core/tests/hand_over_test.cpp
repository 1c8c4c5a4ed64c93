// The message a second start hands to the first, read as outside data.
#include <gtest/gtest.h>

#include "launcher/core/hand_over.h"

namespace canvora::launcher {
namespace {

// Spaces, percent signs and two-byte UTF-8 characters come back byte for byte, and an empty list
// decodes to an empty list.
TEST(HandOver, AbsolutePathsCrossAsTheyAre) {
    const std::vector<std::string> paths = {"/home/ann/a b.jpg", "/tmp/%s%2.png", "/x/\xC3\xA9t\xC3\xA9.tif"};
    EXPECT_EQ(DecodeHandOver(EncodeHandOver(paths)), paths);
    EXPECT_EQ(DecodeHandOver(EncodeHandOver({})), std::vector<std::string>{});
}

TEST(HandOver, WhatCannotBeAPictureToOpenIsDropped) {
    std::string message = "KaLaunch 1\n";
    // Each candidate is closed by a NUL, so a bad one costs only itself. The last is
    // kMaxHandOverPath + 1 bytes long, one over the limit.
    for (const std::string& path :
         {std::string("relative.jpg"), std::string("/ok.jpg"), std::string("/line\nbreak.jpg"), std::string(""),
          "/" + std::string(kMaxHandOverPath, 'l')})
        message += path + '\0';
    // Absolute, but without its closing NUL it may be a cut-off path, so it is dropped.
    message += "/unterminated.jpg";
    EXPECT_EQ(DecodeHandOver(message), (std::vector<std::string>{"/ok.jpg"}));
    // Without the header, or over the cap, nothing is read.
    EXPECT_TRUE(DecodeHandOver(std::string("/ok.jpg") + '\0').empty());
    // A valid message padded past the byte cap loses even its good first path.
    std::string huge = EncodeHandOver({"/ok.jpg"}) + std::string(kMaxHandOverBytes, '/');
    EXPECT_TRUE(DecodeHandOver(huge).empty());
}

TEST(HandOver, AtMostTheCappedNumberOfPaths) {
    std::vector<std::string> many;
    for (std::size_t i = 0; i < kMaxHandOverPaths + 10; ++i) many.push_back("/p" + std::to_string(i) + ".jpg");
    // Built by hand, so that the decoder itself meets ten paths too many.
    std::string message = "KaLaunch 1\n";
    for (const std::string& path : many) message += path + '\0';
    EXPECT_EQ(DecodeHandOver(message).size(), kMaxHandOverPaths);
    EXPECT_EQ(DecodeHandOver(EncodeHandOver(many)).size(), kMaxHandOverPaths);
}

}  // namespace
}  // namespace canvora::launcher
