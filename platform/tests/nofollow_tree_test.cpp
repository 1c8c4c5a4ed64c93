/*
 * Runs NoFollowTree on a real folder tree in which links lead from the root to a folder and a file
 * outside it. The fixture builds that tree afresh for each test, and the tests then remove, probe
 * and read by paths relative to the root. Every outcome is told apart by its TreeResult, and after
 * the link tests the files outside must still be there.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/nofollow_tree.h"
#include "platform/testing/temp_folder.h"
#include "platform/user_accounts.h"

using namespace canvora::platform;
namespace fs = std::filesystem;

namespace {

class NoFollowTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(top_ / "root/a/b");
        fs::create_directories(top_ / "outside/sub");
        Write(top_ / "root/a/b/file", "inside");
        Write(top_ / "outside/x", "precious");
        // Both links sit in root/a, so a path can meet one midway (a/link-to-folder/x) or as its
        // last part (a/link-to-file).
        fs::create_directory_symlink(top_ / "outside", top_ / "root/a/link-to-folder");
        fs::create_symlink(top_ / "outside/x", top_ / "root/a/link-to-file");
    }
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    // Must stay declared before top_, which is initialised from it; members are built in the order
    // of declaration.
    canvora::platform::testing::TempFolder folder_{"nofollow"};
    fs::path top_{folder_.Path()};
};

TEST_F(NoFollowTreeTest, RemovesOnlyRegularFilesAndEmptyFoldersBelowTheRoot) {
    NoFollowTree tree((top_ / "root").string());
    ASSERT_TRUE(tree.IsOpen());
    // The fixture made the root itself, so it belongs to the effective user.
    EXPECT_EQ(tree.RootOwner(), EffectiveUserId());
    // The order matters: the folder is refused while it holds the file, and goes only once the
    // file is gone. The second RemoveFile in between shows that a repeated removal reports
    // Missing, not Done.
    EXPECT_EQ(tree.RemoveFolder("a/b"), TreeResult::NotEmpty);
    EXPECT_EQ(tree.RemoveFile("a/b"), TreeResult::WrongKind);
    EXPECT_EQ(tree.RemoveFile("a/b/file"), TreeResult::Done);
    EXPECT_EQ(tree.RemoveFile("a/b/file"), TreeResult::Missing);
    EXPECT_EQ(tree.RemoveFolder("a/b"), TreeResult::Done);
    EXPECT_FALSE(fs::exists(top_ / "root/a/b"));
}

TEST_F(NoFollowTreeTest, NeverFollowsALinkOnTheWayOrAtTheEnd) {
    NoFollowTree tree((top_ / "root").string());
    EXPECT_EQ(tree.RemoveFile("a/link-to-folder/x"), TreeResult::Link);
    // The target sub is an empty folder that RemoveFolder could remove, so only the link on the
    // way stops it.
    EXPECT_EQ(tree.RemoveFolder("a/link-to-folder/sub"), TreeResult::Link);
    EXPECT_EQ(tree.RemoveFile("a/link-to-file"), TreeResult::Link);
    EXPECT_EQ(tree.RemoveFolder("a/link-to-folder"), TreeResult::Link);
    EXPECT_EQ(tree.ProbeFile("a/link-to-file"), TreeResult::Link);
    std::string text;
    std::uint32_t owner = 0;
    EXPECT_EQ(tree.ReadFile("a/link-to-file", 100, text, owner), TreeResult::Link);
    EXPECT_EQ(tree.ReadFile("a/link-to-folder/x", 100, text, owner), TreeResult::Link);
    EXPECT_TRUE(fs::exists(top_ / "outside/x"));
    EXPECT_TRUE(fs::exists(top_ / "outside/sub"));
    // The link itself must survive too: a refused removal does not unlink it.
    EXPECT_TRUE(fs::is_symlink(top_ / "root/a/link-to-file"));
}

TEST_F(NoFollowTreeTest, ReadsWholeRegularFilesWithinTheirLimit) {
    NoFollowTree tree((top_ / "root").string());
    std::string text;
    // Starts at 1, so that even in a run as root, whose id is 0, the check below shows that
    // ReadFile set it.
    std::uint32_t owner = 1;
    EXPECT_EQ(tree.ReadFile("a/b/file", 100, text, owner), TreeResult::Done);
    EXPECT_EQ(text, "inside");
    EXPECT_EQ(owner, EffectiveUserId());
    // "inside" has six bytes, one over the limit of 5. The text read before is cleared, so a
    // caller is not left with old content.
    EXPECT_EQ(tree.ReadFile("a/b/file", 5, text, owner), TreeResult::TooLarge);
    EXPECT_EQ(text, "");
    ASSERT_EQ(::mkfifo((top_ / "root/a/fifo").c_str(), 0600), 0);
    EXPECT_EQ(tree.ReadFile("a/fifo", 100, text, owner), TreeResult::WrongKind);  // never waits for a writer
    // Paths with "..", an empty part or a leading "." are refused outright, although the first
    // three would lead to an existing file if resolved normally.
    for (const char* bad : {"a/../a/b/file", "a//b/file", "./a/b/file", ""})
        EXPECT_EQ(tree.ReadFile(bad, 100, text, owner), TreeResult::Failed) << bad;
    // A root that does not exist is told apart from one that fails to open for another reason.
    NoFollowTree missing((top_ / "nothing").string());
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_TRUE(missing.RootMissing());
}

}  // namespace
