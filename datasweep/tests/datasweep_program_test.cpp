// The Datasweep program as a user runs it, in temporary homes: the round trip
// from a program's start-up to a clean data home, the question, the wait
// text, the exit status, and the all-users run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "datasweep/all_users.h"
#include "support/settings/data_folder.h"
#include "support/settings/testing/temp_home.h"

using namespace canvora::datasweep;
using namespace canvora::support;
using namespace canvora::support::testing;
using Listing = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

const std::string kProgramFolder = CANVORA_PROGRAM_DIR;
const std::string kDatasweep = kProgramFolder + "/Datasweep";

class DatasweepProgram : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.Init(kProgramFolder, DataFolder::kInformationFile);
        ASSERT_FALSE(folder_.RelativePath().empty()) << "datasweep.inf is missing from " << kProgramFolder;
        fs::create_directories(home_.DataHome());
        before_ = TreeListing(home_.Path());
    }
    // KaLaunch's start-up: its settings and the toolbar faces, as it makes them.
    void StartUp() {
        std::vector<std::string> names = {"ka.ini", "Main.ini", "Last.bt", "Last.pl"};
        for (int i = 0; i < 9; ++i)
            for (const char* state : {"_d", "_f", "_i", "_u"})
                names.push_back("button" + std::to_string(i) + state + ".bmp");
        for (const std::string& name : names) {
            std::string path;
            ASSERT_EQ(folder_.GetFilePath(name, path, kLocalLocation, true, true), 1) << name;
        }
    }
    // Datasweep with exactly the environment given (HOME is the test's).
    int Run(const std::string& arguments, const std::string& environment = "") {
        const std::string command = "env -i HOME='" + home_.Path() + "' PATH=/usr/bin:/bin " + environment + " " +
                                    kDatasweep + " " + arguments + " > '" + output_ / "out" + "' 2> '" +
                                    output_ / "err" + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Out() const { return ReadFileText(output_ / "out"); }
    std::string Err() const { return ReadFileText(output_ / "err"); }
    static int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    TempHome home_;
    TempFolder output_{"datasweep-output"};
    DataFolder folder_;
    Listing before_;
};

TEST_F(DatasweepProgram, ARoundTripLeavesTheDataHomeAsBefore) {
    StartUp();
    ASSERT_NE(TreeListing(home_.Path()), before_);
    EXPECT_EQ(Run("--yes"), 0) << Err();
    EXPECT_EQ(TreeListing(home_.Path()), before_);
    EXPECT_EQ(Err(), "");
    // The wait text goes to standard output without a display.
    EXPECT_NE(Out().find("Removing the settings"), std::string::npos) << Out();
    // Nothing left to do is no failure.
    EXPECT_EQ(Run("--yes"), 0) << Err();
}

TEST_F(DatasweepProgram, WithoutADisplayOnlyYesAnswersTheQuestion) {
    StartUp();
    const Listing made = TreeListing(home_.Path());
    EXPECT_EQ(Run(""), 1);
    EXPECT_EQ(TreeListing(home_.Path()), made);
    EXPECT_NE(Out().find("Remove the settings"), std::string::npos);  // the question was shown
    EXPECT_EQ(Lines(Err()), 1) << Err();
    EXPECT_NE(Err().find("--yes"), std::string::npos);
}

TEST_F(DatasweepProgram, ADryRunListsAndRemovesNothing) {
    StartUp();
    const Listing made = TreeListing(home_.Path());
    EXPECT_EQ(Run("--dry-run"), 0) << Err();
    EXPECT_EQ(TreeListing(home_.Path()), made);
    EXPECT_NE(Out().find("would remove file " + folder_.BaseFolder(kLocalLocation) + "/ka.ini"), std::string::npos);
}

TEST_F(DatasweepProgram, OnADisplayTheWaitWindowShowsAndTheRunCompletes) {
    StartUp();
    EXPECT_EQ(Run("--yes", "QT_QPA_PLATFORM=offscreen"), 0) << Err();
    EXPECT_EQ(TreeListing(home_.Path()), before_);
    EXPECT_EQ(Out().find("Removing the settings"), std::string::npos);  // in the window instead
}

TEST_F(DatasweepProgram, FailuresExitNonZeroWithOneLine) {
    EXPECT_EQ(Run("--bogus"), 2);
    StartUp();
    const std::string log = folder_.BaseFolder(kLocalLocation) + "/" + folder_.LogName();
    fs::remove(log);
    fs::create_symlink("/etc/passwd", log);
    EXPECT_EQ(Run("--yes"), 1);
    EXPECT_EQ(Lines(Err()), 1) << Err();
    EXPECT_NE(Err().find("symbolic link"), std::string::npos) << Err();
    EXPECT_TRUE(fs::exists(folder_.BaseFolder(kLocalLocation) + "/ka.ini"));
}

TEST_F(DatasweepProgram, EveryAccountIsCleanedAsItsOwnUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "the all-users run is for root";
    // An account of its own: "nobody" with a home in a folder it can reach.
    TempFolder top("accounts");
    ::chmod(top.Path().c_str(), 0755);
    const std::string home = top / "nobody";
    fs::create_directories(home + "/.local/share");
    ::setenv("HOME", home.c_str(), 1);
    StartUp();
    // A file of root's in the same data folder stays out of nobody's reach.
    const std::string data = folder_.BaseFolder(kLocalLocation);
    ASSERT_EQ(std::system(("chown -R 65534:65534 '" + home + "'").c_str()), 0);
    WriteFileText(top / "roots-file", "root's");
    WriteFileText(data + "/Datasweep.log", ReadFileText(data + "/Datasweep.log") +
                                                "File Copy: " + top / "roots-file" + "\r\n");
    ASSERT_EQ(::chown((data + "/Datasweep.log").c_str(), 65534, 65534), 0);

    std::ostringstream problems;
    const canvora::platform::UserAccount nobody{"nobody", 65534, 65534, home};
    EXPECT_EQ(SweepEveryAccount({nobody}, kDatasweep, false, problems), 0) << problems.str();
    EXPECT_EQ(TreeListing(home), (Listing{".local/", ".local/share/"}));
    EXPECT_TRUE(fs::exists(top / "roots-file"));
}

TEST_F(DatasweepProgram, AllUsersIsForRootOnly) {
    if (::geteuid() != 0) {
        EXPECT_EQ(Run("--all-users --yes"), 1);
        return;
    }
    // Run by "nobody" it refuses before it does anything.
    const canvora::platform::UserAccount nobody{"nobody", 65534, 65534, "/"};
    EXPECT_EQ(canvora::platform::RunAsUser(nobody, kDatasweep, {"--all-users", "--yes"}, {"PATH=/usr/bin:/bin"}), 1);
}

}  // namespace
