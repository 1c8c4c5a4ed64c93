// The clean-up in temporary homes, against hostile logs: nothing outside the
// data folder is touched, and what the programs created is gone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "datasweep/sweeper.h"
#include "support/settings/data_folder.h"
#include "support/settings/testing/temp_home.h"

using namespace canvora::datasweep;
using namespace canvora::support;
using namespace canvora::support::testing;
using Listing = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

class SweeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFileText(program_ / "datasweep.inf", "[FOLDER]\r\nCompany=C\r\nProduct=P\r\nVersion=V\r\n");
        folder_.Init(program_.Path(), "datasweep.inf");
        fs::create_directories(home_.DataHome());
        // Things that are not ours, inside and outside the home.
        WriteFileText(home_.Path() + "/.profile", "mine");
        WriteFileText(outside_ / "precious", "not yours");
        fs::create_directory(outside_ / "folder");
        before_ = TreeListing(home_.Path());
    }
    // The start-up of a program: its files made through the data folder.
    void StartUp() {
        for (const char* name : {"ka.ini", "Main.ini", "Last.bt", "Last.pl"}) {
            std::string path;
            ASSERT_EQ(folder_.GetFilePath(name, path, kLocalLocation, true, true), 1);
        }
    }
    std::string Data() const { return folder_.BaseFolder(kLocalLocation); }
    std::string LogPath() const { return Data() + "/Datasweep.log"; }
    void AppendToLog(const std::string& text) { WriteFileText(LogPath(), ReadFileText(LogPath()) + text); }
    SweepOutcome Sweep(bool dryRun = false) {
        out_.str("");
        problems_.str("");
        return SweepDataFolder(folder_, dryRun, out_, problems_);
    }
    void ExpectOutsideUntouched() {
        EXPECT_EQ(ReadFileText(outside_ / "precious"), "not yours");
        EXPECT_TRUE(fs::is_directory(outside_ / "folder"));
        EXPECT_EQ(ReadFileText(home_.Path() + "/.profile"), "mine");
    }

    TempHome home_;
    TempFolder program_{"program"};
    TempFolder outside_{"outside"};
    DataFolder folder_;
    Listing before_;
    std::ostringstream out_, problems_;
};

TEST_F(SweeperTest, RemovesWhatTheProgramsCreatedAndLeavesTheHomeAsBefore) {
    StartUp();
    const SweepOutcome outcome = Sweep();
    EXPECT_EQ(outcome.status, SweepStatus::Cleaned) << outcome.message;
    EXPECT_EQ(outcome.filesRemoved, 4);
    EXPECT_EQ(outcome.foldersRemoved, 3);
    EXPECT_EQ(TreeListing(home_.Path()), before_);
    EXPECT_EQ(problems_.str(), "");
    // A second run finds nothing to do.
    EXPECT_EQ(Sweep().status, SweepStatus::NothingToDo);
}

TEST_F(SweeperTest, HostileLinesTouchNothingOutsideTheDataFolder) {
    StartUp();
    const std::string home = home_.Path();
    AppendToLog("File Copy: " + outside_ / "precious" + "\r\n"
                "File Copy: " + home + "/.profile\r\n"
                "Made Dir: " + home + "\r\n"
                "Made Dir: " + home_.DataHome() + "\r\n"
                "Made Dir: " + outside_ / "folder" + "\r\n"
                "Made Dir: /\r\n"
                "File Copy: " + Data() + "/../../../../" + fs::path(outside_.Path()).filename().string() +
                "/precious\r\n"
                "File Copy: " + Data() + "/../../../.profile\r\n"
                "Copy of File Copy: " + outside_ / "precious" + "\r\n"
                "File Copy: " + program_ / "datasweep.inf" + "\r\n");
    const SweepOutcome outcome = Sweep();
    EXPECT_EQ(outcome.status, SweepStatus::Cleaned) << outcome.message;
    ExpectOutsideUntouched();
    EXPECT_TRUE(fs::exists(program_ / "datasweep.inf"));
    EXPECT_EQ(TreeListing(home), before_);
    // Each hostile line is reported.
    std::istringstream lines(problems_.str());
    int refused = 0;
    for (std::string line; std::getline(lines, line);) refused += line.find("refused") != std::string::npos;
    EXPECT_EQ(refused, 10) << problems_.str();
}

TEST_F(SweeperTest, TheSystemsFilesAreNeverCandidates) {
    StartUp();
    // Only in a dry run: the test runs as root, and a regression must not cost the machine.
    AppendToLog("File Copy: /etc/passwd\r\nMade Dir: /etc\r\nMade Dir: /tmp\r\n");
    EXPECT_EQ(Sweep(true).status, SweepStatus::Cleaned);
    EXPECT_EQ(out_.str().find("/etc"), std::string::npos) << out_.str();
    EXPECT_EQ(out_.str().find("/tmp\n"), std::string::npos) << out_.str();
    EXPECT_NE(problems_.str().find("/etc/passwd: outside the data folder"), std::string::npos);
}

TEST_F(SweeperTest, NothingIsFollowedThroughASymbolicLink) {
    StartUp();
    // A link to a folder outside, a link to a file outside, and the innermost
    // level itself replaced by a link after the log was written.
    fs::create_symlink(outside_.Path(), Data() + "/out");
    fs::create_symlink(outside_ / "precious", Data() + "/precious-link");
    AppendToLog("File Copy: " + Data() + "/out/precious\r\n"
                "File Copy: " + Data() + "/precious-link\r\n"
                "Made Dir: " + Data() + "/out\r\n");
    EXPECT_EQ(Sweep().status, SweepStatus::Cleaned);
    ExpectOutsideUntouched();
    EXPECT_TRUE(fs::is_symlink(Data() + "/precious-link"));  // only regular files are removed
    EXPECT_NE(problems_.str().find("symbolic link"), std::string::npos) << problems_.str();
    EXPECT_FALSE(fs::exists(Data() + "/ka.ini"));  // the skipped lines did not stop the run

    // The data folder's level P swapped for a link to a folder outside that
    // holds a V with a file of the same name.
    fs::remove_all(home_.DataHome() + "/C");
    StartUp();
    fs::rename(home_.DataHome() + "/C/P", outside_ / "P");
    fs::create_directory_symlink(outside_ / "P", home_.DataHome() + "/C/P");
    EXPECT_EQ(Sweep().status, SweepStatus::Failed);
    EXPECT_TRUE(fs::exists(outside_ / "P/V/ka.ini"));
}

TEST_F(SweeperTest, AFolderThatIsNotEmptyStaysWithWhatItHolds) {
    StartUp();
    WriteFileText(Data() + "/mine.txt", "the user's own");
    EXPECT_EQ(Sweep().status, SweepStatus::Cleaned);
    EXPECT_EQ(TreeListing(home_.DataHome()), (Listing{"C/", "C/P/", "C/P/V/", "C/P/V/mine.txt"}));
    EXPECT_NE(out_.str().find("kept " + Data() + " (not empty)"), std::string::npos) << out_.str();
}

TEST_F(SweeperTest, ACutLastLineIsNotHonoured) {
    StartUp();
    // A crash while "File Copy: .../keep-me-too" was appended leaves a line
    // that names another file.
    WriteFileText(Data() + "/keep-me", "");
    WriteFileText(Data() + "/keep-me-too", "");
    AppendToLog("File Copy: " + Data() + "/keep-me");
    EXPECT_EQ(Sweep().status, SweepStatus::Cleaned);
    EXPECT_TRUE(fs::exists(Data() + "/keep-me"));
    EXPECT_FALSE(fs::exists(Data() + "/ka.ini"));
    EXPECT_NE(problems_.str().find("cut short"), std::string::npos);
}

TEST_F(SweeperTest, LfAndCrLfLogsAreReplayedAlike) {
    for (bool crlf : {true, false}) {
        StartUp();
        std::string text = ReadFileText(LogPath());
        if (!crlf)
            for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
        WriteFileText(LogPath(), text);
        EXPECT_EQ(Sweep().status, SweepStatus::Cleaned) << crlf;
        EXPECT_EQ(TreeListing(home_.Path()), before_) << crlf;
    }
}

TEST_F(SweeperTest, AHundredThousandLineLogIsReadWhole) {
    StartUp();
    // Far beyond 64,000 bytes; the created files are listed at its end.
    std::string text;
    for (int i = 0; i < 100000 - 7; ++i) text += "File Copy: " + Data() + "/gone-" + std::to_string(i) + "\r\n";
    text += ReadFileText(LogPath());
    WriteFileText(LogPath(), text);
    WriteFileText(Data() + "/gone-99000", "");
    EXPECT_EQ(Sweep().status, SweepStatus::Cleaned);
    EXPECT_EQ(TreeListing(home_.Path()), before_);
}

TEST_F(SweeperTest, ALogOfJunkCostsLittleAndSaysLittle) {
    StartUp();
    // Millions of refused lines: each is counted, only the first hundred are told.
    std::string text = ReadFileText(LogPath());
    text.reserve(static_cast<std::size_t>(kMaxLogBytes));
    while (text.size() + 2 <= kMaxLogBytes) text += "x\n";
    WriteFileText(LogPath(), text);
    EXPECT_EQ(Sweep().status, SweepStatus::Cleaned);
    EXPECT_EQ(TreeListing(home_.Path()), before_);
    const std::string told = problems_.str();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 101) << told.substr(0, 500);
    EXPECT_NE(told.find(" more problems not shown"), std::string::npos);
}

TEST_F(SweeperTest, LogsThatCannotBeTrustedRemoveNothing) {
    StartUp();
    const Listing made = TreeListing(home_.Path());
    // Too large to read whole: refused before a byte is read.
    ASSERT_EQ(::truncate(LogPath().c_str(), static_cast<off_t>(kMaxLogBytes) + 1), 0);
    EXPECT_EQ(Sweep().status, SweepStatus::Failed);
    EXPECT_EQ(TreeListing(home_.Path()), made);
    // A link in the log's place.
    fs::remove(LogPath());
    WriteFileText(outside_ / "fake.log", "File Copy: " + Data() + "/ka.ini\r\n");
    fs::create_symlink(outside_ / "fake.log", LogPath());
    EXPECT_EQ(Sweep().status, SweepStatus::Failed);
    EXPECT_TRUE(fs::exists(Data() + "/ka.ini"));
    EXPECT_TRUE(fs::exists(outside_ / "fake.log"));
}

TEST_F(SweeperTest, ADataHomeOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder away needs root";
    StartUp();
    ASSERT_EQ(::chown(home_.DataHome().c_str(), 65534, 65534), 0);
    EXPECT_EQ(Sweep().status, SweepStatus::Failed);
    EXPECT_TRUE(fs::exists(Data() + "/ka.ini"));
}

TEST_F(SweeperTest, ADryRunSaysWhatItWouldRemoveAndRemovesNothing) {
    StartUp();
    const Listing made = TreeListing(home_.Path());
    const SweepOutcome outcome = Sweep(true);
    EXPECT_EQ(outcome.status, SweepStatus::Cleaned);
    EXPECT_EQ(TreeListing(home_.Path()), made);
    EXPECT_NE(out_.str().find("would remove file " + Data() + "/ka.ini\n"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("would remove folder " + home_.DataHome() + "/C\n"), std::string::npos);
}

TEST_F(SweeperTest, WithoutANamedFolderOrALogThereIsNothingToDo) {
    EXPECT_EQ(Sweep().status, SweepStatus::NothingToDo);  // no log yet
    DataFolder unnamed;
    unnamed.Init(outside_.Path(), "datasweep.inf");  // no information file there
    EXPECT_EQ(SweepDataFolder(unnamed, false, out_, problems_).status, SweepStatus::NothingToDo);
}

}  // namespace
