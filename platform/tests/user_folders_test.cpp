#include <gtest/gtest.h>

#include "platform/user_folders.h"

using namespace canvora::platform;

TEST(UserFolders, CleanAbsolutePathKeepsOnlyWhatItsTextProves) {
    const std::pair<const char*, const char*> cleaned[] = {
        {"/", "/"}, {"//", "/"}, {"/a/b", "/a/b"}, {"/a//b/", "/a/b"}, {"/a/./b/.", "/a/b"}, {"/./", "/"},
    };
    for (const auto& [in, out] : cleaned) EXPECT_EQ(CleanAbsolutePath(in), out) << in;
    for (const char* refused : {"", "a/b", "./a", "/a/../b", "/..", "/a/\nb", "/a\r"})
        EXPECT_EQ(CleanAbsolutePath(refused), std::nullopt) << refused;
    EXPECT_EQ(CleanAbsolutePath(std::string("/a\0b", 4)), std::nullopt);
}
