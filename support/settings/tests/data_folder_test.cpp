/*
 * Checks which paths DataFolder gives, what it creates on disk and what it writes to its log. Each
 * test gets a fresh home and program folder; Folder() puts an information file into the latter and
 * initialises a DataFolder from it. The tests then call GetFilePath, whose last two arguments
 * switch creating and logging, and compare its result, the path, the log text or a listing of the
 * tree with exact expectations.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/settings/data_folder.h"
#include "support/settings/testing/temp_home.h"

using namespace canvora::support;
using namespace canvora::support::testing;
using Listing = std::vector<std::string>;

namespace {

// Company, Product and Version become the nested levels C/P/V, and the log is kept in the deepest
// one.
const char* const kInformation =
    "[FOLDER]\r\nCompany=C\r\nProduct=P\r\nVersion=V\r\n[LOG]\r\nName=Datasweep.log\r\n";

class DataFolderTest : public ::testing::Test {
protected:
    // A null information leaves the program folder without the file. A second call in one test
    // overwrites the file of the first.
    DataFolder Folder(const char* information) {
        if (information) WriteFileText(program_ / "datasweep.inf", information);
        DataFolder folder;
        folder.Init(program_.Path(), "datasweep.inf");
        return folder;
    }
    // A missing log reads as "" just like an empty one, so tests that must show no log was made
    // compare a TreeListing instead.
    std::string Log() const { return ReadFileText(home_.DataHome() + "/C/P/V/Datasweep.log"); }

    TempHome home_;
    TempFolder program_{"program"};
};

TEST_F(DataFolderTest, AFirstCallLogsEachLevelOutermostFirstAndASecondOnlyItsFile) {
    const DataFolder folder = Folder(kInformation);
    EXPECT_EQ(folder.RelativePath(), "C/P/V");
    const std::string data = home_.DataHome();
    std::string path;
    // The log stands inside C/P/V, so the lines for C and C/P can only be written once all three
    // levels exist; the expected text still has them outermost first.
    ASSERT_EQ(folder.GetFilePath("ka.ini", path, kLocalLocation, true, true), 1);
    EXPECT_EQ(path, data + "/C/P/V/ka.ini");
    EXPECT_EQ(Log(), "Made Dir: " + data + "/C\r\nMade Dir: " + data + "/C/P\r\nMade Dir: " + data +
                         "/C/P/V\r\nFile Copy: " + data + "/C/P/V/ka.ini\r\n");
    const std::string first = Log();
    ASSERT_EQ(folder.GetFilePath("Last.bt", path, kLocalLocation, true, true), 1);
    // Comparing with the earlier text as a prefix shows both that the log is appended to and that
    // existing levels are not logged again.
    EXPECT_EQ(Log(), first + "File Copy: " + data + "/C/P/V/Last.bt\r\n");
    // An existing file is found, not logged again.
    const std::string second = Log();
    ASSERT_EQ(folder.GetFilePath("ka.ini", path, kLocalLocation, true, true), 1);
    EXPECT_EQ(Log(), second);
    // The desktop folder made on the way is not ours and not in the log.
    EXPECT_EQ(TreeListing(home_.Path()),
              (Listing{".local/", ".local/share/", ".local/share/C/", ".local/share/C/P/", ".local/share/C/P/V/",
                       ".local/share/C/P/V/Datasweep.log", ".local/share/C/P/V/Last.bt",
                       ".local/share/C/P/V/ka.ini"}));
}

TEST_F(DataFolderTest, CreateZeroGivesThePathAndMakesNothing) {
    const DataFolder folder = Folder(kInformation);
    std::string path;
    // Logging is asked for here, yet without creation there is nothing to log and no log file
    // appears.
    EXPECT_EQ(folder.GetFilePath("ka.ini", path, kLocalLocation, false, true), 1);
    EXPECT_EQ(path, home_.DataHome() + "/C/P/V/ka.ini");
    EXPECT_EQ(folder.GetFilePath("x.ini", path, kCommonLocation, false, true), 1);
    // Even .local is absent, so asking for a path does not make the desktop folder either.
    EXPECT_EQ(TreeListing(home_.Path()), Listing{});
}

TEST_F(DataFolderTest, AnExistingLogIsAppendedTo) {
    const DataFolder folder = Folder(kInformation);
    // The levels are made by the shell beforehand, so no "Made Dir" line is due and the earlier
    // line must be followed by the file's line alone. The single quotes keep a path with blanks in
    // one piece.
    ASSERT_EQ(::system(("mkdir -p '" + home_.DataHome() + "/C/P/V'").c_str()), 0);
    WriteFileText(home_.DataHome() + "/C/P/V/Datasweep.log", "File Copy: earlier\r\n");
    std::string path;
    ASSERT_EQ(folder.GetFilePath("ka.ini", path, kLocalLocation, true, true), 1);
    EXPECT_EQ(Log(), "File Copy: earlier\r\nFile Copy: " + path + "\r\n");
}

TEST_F(DataFolderTest, WithoutLogFilesAreMadeAndNothingIsLogged) {
    const DataFolder folder = Folder(kInformation);
    std::string path;
    ASSERT_EQ(folder.GetFilePath("ka.ini", path, kLocalLocation, true, false), 1);
    // The listing starts at the deepest level, where the log would be, so ka.ini alone proves that
    // none was made.
    EXPECT_EQ(TreeListing(home_.DataHome() + "/C/P/V"), Listing{"ka.ini"});
}

TEST_F(DataFolderTest, AMissingInformationFilePutsEverythingInTheProgramFolderUnlogged) {
    const DataFolder folder = Folder(nullptr);
    EXPECT_EQ(folder.RelativePath(), "");
    EXPECT_EQ(folder.LogName(), "");
    // With no folder named the location plays no part: even 5, refused in the next test, gives the
    // program folder. The first round makes the file and the later ones find it.
    for (int location : {0, 1, 2, 3, 5}) {
        std::string path;
        ASSERT_EQ(folder.GetFilePath("ka.ini", path, location, true, true), 1) << location;
        EXPECT_EQ(path, program_ / "ka.ini");
    }
    EXPECT_EQ(TreeListing(program_.Path()), Listing{"ka.ini"});
    EXPECT_EQ(TreeListing(home_.Path()), Listing{});
}

TEST_F(DataFolderTest, ALocationAboveThreeWithAFolderNamedGivesZero) {
    const DataFolder folder = Folder(kInformation);
    std::string path;
    // Refused with creation on and, below, with only the path asked for; neither call leaves
    // anything in the home.
    EXPECT_EQ(folder.GetFilePath("ka.ini", path, 5, true, true), 0);
    EXPECT_EQ(folder.GetFilePath("ka.ini", path, -1, false, false), 0);
    EXPECT_EQ(TreeListing(home_.Path()), Listing{});
}

// The variables change after Init, so the data folder has to be worked out from the environment at
// each GetFilePath call. The fixture's TempHome undoes the changes when the test ends.
TEST_F(DataFolderTest, TheDesktopFoldersFollowTheEnvironment) {
    const DataFolder folder = Folder(kInformation);
    std::string path;
    ::setenv("XDG_DATA_HOME", (home_.Path() + "//data/./").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home_.Path() + "/config").c_str(), 1);
    folder.GetFilePath("a", path, kLocalLocation, false, false);
    EXPECT_EQ(path, home_.Path() + "/data/C/P/V/a");  // cleaned, so log lines are exact paths
    folder.GetFilePath("a", path, kRoamingLocation, false, false);
    EXPECT_EQ(path, home_.Path() + "/config/C/P/V/a");
    ::setenv("XDG_DATA_HOME", "relative/data", 1);  // ignored, as the desktop rules say
    folder.GetFilePath("a", path, kLocalLocation, false, false);
    EXPECT_EQ(path, home_.DataHome() + "/C/P/V/a");
    ::setenv("XDG_DATA_HOME", (home_.Path() + "/../elsewhere").c_str(), 1);
    // A value with ".." in it is ignored like the relative one, and the default below HOME is
    // used.
    folder.GetFilePath("a", path, kLocalLocation, false, false);
    EXPECT_EQ(path, home_.DataHome() + "/C/P/V/a");
}

TEST_F(DataFolderTest, NamesThatAreNotPlainFolderNamesNameNothing) {
    // One bad level discards all of them: Product and Version are fine here, yet the relative path
    // is empty and files go to the program folder. A backslash counts as a separator too.
    for (const char* company : {"..", ".", "a/b", "/etc", "a\\b"}) {
        const DataFolder folder = Folder(
            (std::string("[FOLDER]\r\nCompany=") + company + "\r\nProduct=P\r\nVersion=V\r\n").c_str());
        EXPECT_EQ(folder.RelativePath(), "") << company;
        std::string path;
        folder.GetFilePath("ka.ini", path, kLocalLocation, false, false);
        EXPECT_EQ(path, program_ / "ka.ini") << company;
    }
    const DataFolder badLog = Folder("[FOLDER]\r\nCompany=C\r\n[LOG]\r\nName=../../x.log\r\n");
    // A bad log name has the same effect, although Company is valid.
    EXPECT_EQ(badLog.RelativePath(), "");
    // Levels that are not named are left out rather than leaving an empty one.
    const DataFolder productOnly = Folder("[FOLDER]\r\nProduct=P\r\n");
    EXPECT_EQ(productOnly.RelativePath(), "P");
    // The text has no [LOG] section, so this is the default name; with the whole information file
    // missing the name is empty instead.
    EXPECT_EQ(productOnly.LogName(), "Datasweep.log");
    EXPECT_EQ(productOnly.LevelFolders(kLocalLocation), Listing{home_.DataHome() + "/P"});
    // File names are single plain names too.
    const DataFolder folder = Folder(kInformation);
    std::string path;
    // The last name holds a line break, which would add a line of its own to the log.
    for (const char* name : {"../ka.ini", "/etc/passwd", "", "sub/x", "a\nFile Copy: /etc/passwd"})
        EXPECT_EQ(folder.GetFilePath(name, path, kLocalLocation, true, true), 0) << name;
    EXPECT_EQ(TreeListing(home_.Path()), Listing{});
}

TEST_F(DataFolderTest, ALevelThatCannotBeMadeFailsWithoutLogLines) {
    const DataFolder folder = Folder(kInformation);
    // C is a real folder but P is a regular file, so V cannot be made below it.
    ASSERT_EQ(::system(("mkdir -p '" + home_.DataHome() + "/C'").c_str()), 0);
    WriteFileText(home_.DataHome() + "/C/P", "a file where a folder belongs");
    std::string path;
    EXPECT_EQ(folder.GetFilePath("ka.ini", path, kLocalLocation, true, true), 0);
    // "C/P" without a trailing slash is still the file, and there is neither a V nor a log.
    EXPECT_EQ(TreeListing(home_.DataHome()), (Listing{"C/", "C/P"}));
}

TEST_F(DataFolderTest, TheCommonFolderIsNeverWrittenByANormalUsersRun) {
    // Only root can switch to another user, so other runs skip the test.
    if (::geteuid() != 0) GTEST_SKIP() << "becoming a normal user needs root";
    const DataFolder folder = Folder(kInformation);
    const std::string level = folder.LevelFolders(kCommonLocation).front();
    // The outermost level must be absent beforehand, or its absence at the end would prove
    // nothing.
    ASSERT_FALSE(std::filesystem::exists(level));
    // Giving up root cannot be undone, so it happens in a child process and the parent keeps its
    // rights.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The group is changed before the user, because afterwards the right to do so is gone. Status
    // 2 marks a failed switch, distinct from the 0 or 1 of GetFilePath. _exit runs no destructors,
    // so the child leaves the parent's temporary folders alone.
    if (child == 0) {
        // As "nobody": the creation fails cleanly, with 0.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        std::string path;
        ::_exit(folder.GetFilePath("ka.ini", path, kCommonLocation, true, true));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to compare.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(level));
}

}  // namespace
