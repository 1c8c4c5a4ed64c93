/*
 * Checks the lexical path clean-up case by case, then the order in which PicturesFolder looks for
 * its answer: the environment variable first, the home second. The second test changes the
 * environment of the whole process and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/user_folders.h"

using namespace canvora::platform;

TEST(UserFolders, CleanAbsolutePathKeepsOnlyWhatItsTextProves) {
    const std::pair<const char*, const char*> cleaned[] = {
        {"/", "/"}, {"//", "/"}, {"/a/b", "/a/b"}, {"/a//b/", "/a/b"}, {"/a/./b/.", "/a/b"}, {"/./", "/"},
    };
    for (const auto& [in, out] : cleaned) EXPECT_EQ(CleanAbsolutePath(in), out) << in;
    for (const char* refused : {"", "a/b", "./a", "/a/../b", "/..", "/a/\nb", "/a\r"})
        EXPECT_EQ(CleanAbsolutePath(refused), std::nullopt) << refused;
    // The length is passed explicitly; without it the string would end at the NUL and become "/a",
    // which is accepted.
    EXPECT_EQ(CleanAbsolutePath(std::string("/a\0b", 4)), std::nullopt);
}

TEST(UserFolders, PicturesFollowTheDesktopElseTheHome) {
    // Copies the value, since the pointer from getenv may not outlive a later setenv.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> home = saved("HOME"), pictures = saved("XDG_PICTURES_DIR");
    ::setenv("HOME", "/home/painter", 1);
    ::setenv("XDG_PICTURES_DIR", "/srv/photos/", 1);
    // The trailing slash is gone: the variable's value passes through CleanAbsolutePath.
    EXPECT_EQ(PicturesFolder(), "/srv/photos");
    ::setenv("XDG_PICTURES_DIR", "relative/photos", 1);
    EXPECT_EQ(PicturesFolder(), "/home/painter/Pictures") << "a relative folder is ignored";
    ::unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(PicturesFolder(), "/home/painter/Pictures");
    // A variable that was unset before is unset again, not left as an empty string.
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    };
    restore("HOME", home);
    restore("XDG_PICTURES_DIR", pictures);
}
