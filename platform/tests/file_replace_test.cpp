// Replacing a file leaves either the old file or the complete new one, with
// the old one's owner and rights, and never a temporary file behind.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/file_replace.h"
#include "platform/testing/ordinary_user.h"
#include "platform/testing/temp_folder.h"

using namespace canvora::platform;
using canvora::platform::testing::AsOrdinaryUser;
namespace fs = std::filesystem;

namespace {

// Gives each test its own empty folder, so that Entries can compare everything in it and a
// leftover temporary file shows up as an extra name.
class FileReplaceTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (top_ / name).string(); }
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string Read(const std::string& path) {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(top_)) names.push_back(entry.path().filename().string());
        // Directory order is unspecified; sorting makes the lists comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
    canvora::platform::testing::TempFolder folder_{"file-replace"};
    // Built from folder_, so it must stay declared after it.
    fs::path top_{folder_.Path()};
};

TEST_F(FileReplaceTest, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
    Write(Path("keep.txt"), "old");
    // Two ways to fail after half the text is written: returning false and throwing.
    const std::function<bool(const std::string&)> failing[] = {
        [](const std::string& temp) {
            Write(temp, "half");
            return false;
        },
        [](const std::string& temp) -> bool { Write(temp, "half"); throw std::runtime_error("encoder"); },
    };
    for (const auto& write : failing) {
        // Each writer is tried on an existing target and on one that must not come into being.
        for (const char* name : {"keep.txt", "new.txt"}) {
            // An exception from the writer may pass through ReplaceFile; what counts is the state
            // of the folder checked below.
            try {
                EXPECT_FALSE(ReplaceFile(Path(name), write)) << name;
            } catch (const std::runtime_error&) {
            }
        }
        EXPECT_EQ(Read(Path("keep.txt")), "old");
        EXPECT_EQ(Entries(), std::vector<std::string>{"keep.txt"});
    }
    EXPECT_FALSE(ReplaceFileContents(Path("no/such/folder/file.txt"), "x"));
    EXPECT_FALSE(ReplaceFileContents(top_.string(), "x")) << "a folder is not replaced";
    EXPECT_EQ(Entries(), std::vector<std::string>{"keep.txt"});
}

TEST_F(FileReplaceTest, TheNewFileKeepsTheOldOnesOwnerAndRights) {
    const std::string path = Path("shared.txt");
    Write(path, "old");
    // 0604 differs from what a new file usually gets, such as 0644 or 0600, so the check below
    // fails unless the rights were carried over.
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    const bool root = ::geteuid() == 0;
    // Only root can give a file away, so the owner is checked only then.
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    ASSERT_TRUE(ReplaceFileContents(path, "new"));
    EXPECT_EQ(Read(path), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the rights.
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    if (root) {
        EXPECT_EQ(info.st_uid, 65534u);
        EXPECT_EQ(info.st_gid, 65534u);
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"shared.txt"});
}

TEST_F(FileReplaceTest, AFileTheCallerMayNotWriteIsNotReplaced) {
    // A new temporary folder is closed to other users. Opening it means that only the file's own
    // rights can cause the refusal: renaming over a file needs rights to the folder, not to the
    // file.
    ASSERT_EQ(::chmod(top_.c_str(), 0777), 0);  // the folder is writable to all
    const std::string path = Path("locked.txt");
    Write(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    // Root could write the file despite 0444, hence the ordinary user.
    EXPECT_FALSE(AsOrdinaryUser([&] { return ReplaceFileContents(path, "new"); }));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // The same inode shows that the file was not swapped for another, even one with equal
    // contents.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"locked.txt"});
}

TEST_F(FileReplaceTest, LinksKeepPointingAtTheFileTheyName) {
    fs::create_directory(top_ / "real");
    fs::create_symlink("real/new.txt", top_ / "link.txt");  // dangling
    fs::create_symlink("link.txt", top_ / "chain.txt");
    // Goes from chain.txt through link.txt to real/new.txt, which does not exist yet; the second
    // call then replaces it through the shorter path.
    ASSERT_TRUE(ReplaceFileContents(Path("chain.txt"), "first"));
    ASSERT_TRUE(ReplaceFileContents(Path("link.txt"), "second"));
    EXPECT_TRUE(fs::is_symlink(top_ / "chain.txt"));
    EXPECT_TRUE(fs::is_symlink(top_ / "link.txt"));
    EXPECT_EQ(Read(Path("real/new.txt")), "second");

    // Two links with no file to reach: one leads into a missing folder, the other to itself. Both
    // must be refused and remain links.
    fs::create_symlink("missing/new.txt", top_ / "nowhere.txt");
    fs::create_symlink("loop.txt", top_ / "loop.txt");
    for (const char* name : {"nowhere.txt", "loop.txt"}) {
        EXPECT_FALSE(ReplaceFileContents(Path(name), "x")) << name;
        EXPECT_TRUE(fs::is_symlink(top_ / name)) << name;
    }
    // The temporary file may be made beside the link's target, so that folder is looked at too.
    EXPECT_EQ(fs::directory_iterator(top_ / "real")->path().filename(), "new.txt");
}

TEST_F(FileReplaceTest, NamesUpToTheSystemsLimitAreReplaced) {
    // 255 bytes is the usual limit for one name, and 241 leaves 14 below it. A temporary name made
    // by lengthening the target's could exceed the limit.
    for (std::size_t length : {241u, 255u}) {
        const std::string path = Path(std::string(length, 'n'));
        ASSERT_TRUE(ReplaceFileContents(path, "one")) << length;
        // The first call creates the file and the second replaces it.
        ASSERT_TRUE(ReplaceFileContents(path, "two")) << length;
        EXPECT_EQ(Read(path), "two");
    }
    // One file for each of the two lengths.
    EXPECT_EQ(Entries().size(), 2u) << "no temporary file stays";
}

}  // namespace
