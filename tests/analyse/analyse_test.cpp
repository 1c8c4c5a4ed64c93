// The analyse tool end to end: what it writes, and that it says so (and
// exits non-zero) whenever it could not write something.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/program_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the analyse program as a child process on a small generated photo and judges it by its exit
// status, the files it leaves and the text it prints. Each test gets a temporary folder of its own
// for the photo, the log and the output folder. A run has to come before its log is read, and the
// next run replaces that log. The names here serve twice: as the files a good run must leave, and
// as the obstacles put in its way.
const char* const kOutputs[] = {"edge.png", "focus.png", "low.png", "regions.png",
                                "palette.png", "analysis.png", "summary.txt"};

class Analyse : public testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the final name over the
        // X's.
        char pattern[] = "/tmp/analyse-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        photo = dir + "/photo.png";
        // A red disc on a green and blue field: colours enough for an analysis.
        Image picture;
        ASSERT_TRUE(picture.Create(160, 100, 24));
        for (int y = 0; y < 100; ++y) {
            std::uint8_t* row = picture.GetRow(y);
            for (int x = 0; x < 160; ++x) {
                // Strictly inside radius 30: at x = 80, y = 21 gives 841 < 900 and is disc, while
                // y = 20 gives 900 and is field.
                const bool disc = (x - 80) * (x - 80) + (y - 50) * (y - 50) < 30 * 30;
                row[3 * x + 0] = disc ? 30 : static_cast<std::uint8_t>(y * 2);
                row[3 * x + 1] = disc ? 20 : static_cast<std::uint8_t>(200 - y);
                row[3 * x + 2] = disc ? 220 : 40;
            }
        }
        picture.Release();
        ASSERT_EQ(canvora::imgio::ImgioWriteImage(folder, photo.c_str(), &picture, nullptr, nullptr, 0, 0), 1);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Gives the exit status, or -1 if the shell did not exit normally, so that case is never taken
    // for the 0 or 1 the tests expect. Both output streams go to the log.
    int Run(const std::string& output) {
        const std::string command = canvora::platform::JoinPath(folder, "analyse") + " " + photo + " '" + output +
                                    "' > " + dir + "/log.txt 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A file that cannot be opened reads as an empty string.
    std::string Text(const std::string& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string folder = CANVORA_PROGRAM_DIR;
    std::string dir, photo;
};

}  // namespace

TEST_F(Analyse, WritesEveryOutputAndSaysWhereTheDominantColoursCameFrom) {
    // Neither out nor nested exists yet, so the tool has to make both levels.
    const std::string out = dir + "/out/nested";
    ASSERT_EQ(Run(out), 0) << Text(dir + "/log.txt");
    for (const char* name : kOutputs) EXPECT_TRUE(fs::is_regular_file(out + "/" + name)) << name;
    EXPECT_NE(Text(dir + "/log.txt").find("written to"), std::string::npos);
    const std::string summary = Text(out + "/summary.txt");
    for (const char* line : {"dominant colour RGB", "subject colour RGB", "background colour RGB"}) {
        const auto at = summary.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        // Cut at the line's end, so a percentage on a later line cannot satisfy the check.
        const std::string rest = summary.substr(at, summary.find('\n', at) - at);
        EXPECT_NE(rest.find("% of the pixels"), std::string::npos) << rest;
    }
}

TEST_F(Analyse, AFolderThatCannotBeMadeIsAnErrorNotACrash) {
    // A plain file where a parent folder is needed makes creating out fail. The temporary stream
    // closes at the end of this statement, before the run.
    std::ofstream(dir + "/a-file") << "x";
    EXPECT_EQ(Run(dir + "/a-file/out"), 1);
    const std::string log = Text(dir + "/log.txt");
    EXPECT_NE(log.find("cannot make the output folder"), std::string::npos) << log;
    // The C++ runtime commonly prints this word when an exception goes uncaught.
    EXPECT_EQ(log.find("terminate"), std::string::npos) << log;
}

TEST_F(Analyse, OutputsThatCannotBeWrittenAreNamedAndFailTheRun) {
    const std::string out = dir + "/blocked";
    // A folder in the place of every output file.
    for (const char* name : kOutputs) fs::create_directories(out + "/" + name);
    EXPECT_EQ(Run(out), 1);
    const std::string log = Text(dir + "/log.txt");
    // Every name is looked for, so the tool must carry on after its first failed write.
    for (const char* name : kOutputs) EXPECT_NE(log.find(std::string("cannot write ") + out + "/" + name), std::string::npos) << name;
    EXPECT_EQ(log.find("written to"), std::string::npos) << log;
}
