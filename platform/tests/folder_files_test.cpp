// What the launcher asks of the file system, each answered here: the regular
// files in a folder, whether a path is a regular file, the room left near a
// folder that may not exist yet.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/folder_files.h"
#include "platform/free_space.h"
#include "platform/plain_files.h"
#include "platform/testing/temp_folder.h"

using namespace canvora::platform;
namespace fs = std::filesystem;

namespace {

class FolderFilesTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_ / name; }
    canvora::platform::testing::TempFolder folder_{"folder-files"};
    fs::path top_{folder_.Path()};
};

TEST_F(FolderFilesTest, ListsTheRegularFilesLinksFollowedNothingElse) {
    std::ofstream(Path("a.kai")) << "x";
    std::ofstream(Path(".hidden")) << "x";
    fs::create_directory(Path("folder.kai"));
    fs::create_symlink(Path("a.kai"), Path("link.kai"));
    fs::create_symlink(Path("missing"), Path("dangling.kai"));
    fs::create_symlink(Path("folder.kai"), Path("folderlink.kai"));
    ASSERT_EQ(::mkfifo(Path("fifo.kai").c_str(), 0600), 0);

    std::vector<std::string> names = RegularFileNamesIn(top_.string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "a.kai", "link.kai"}));
    EXPECT_TRUE(RegularFileNamesIn(Path("missing")).empty());
    EXPECT_TRUE(RegularFileNamesIn(Path("a.kai")).empty()) << "a file is no folder";

    EXPECT_TRUE(IsRegularFile(Path("a.kai")));
    EXPECT_TRUE(IsRegularFile(Path("link.kai")));
    for (const char* name : {"folder.kai", "dangling.kai", "folderlink.kai", "fifo.kai", "missing"})
        EXPECT_FALSE(IsRegularFile(Path(name))) << name;
}

TEST_F(FolderFilesTest, FreeBytesOfAFolderNotMadeYetAreThoseOfItsNearestParent) {
    const std::int64_t here = FreeBytesNear(top_.string());
    EXPECT_GT(here, 0);
    // The same file system: other writers may change the room a little meanwhile.
    const std::int64_t below = FreeBytesNear(Path("not/made/yet"));
    EXPECT_GT(below, 0);
    EXPECT_LT(std::abs(below - here), std::int64_t{1} << 30);
    EXPECT_GT(FreeBytesNear(""), 0) << "the current folder";
}

}  // namespace
