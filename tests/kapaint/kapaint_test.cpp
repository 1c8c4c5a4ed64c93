// kapaint end to end: a small picture painted by the test painter module.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/program_folder.h"
#include "imaging/testing/test_pictures.h"

using namespace canvora::imgio;
using canvora::imaging::testing::CreatePicture;

namespace {

// Runs kapaint as a separate process and judges it by exit code, log and written file. Each test
// gets a fresh folder, so a file found there comes from that test's own runs.
class Kapaint : public testing::Test {
protected:
    void SetUp() override {
        // An array, not a pointer to the literal, because mkdtemp writes the final name into it.
        char pattern[] = "/tmp/kapaint-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        input = dir + "/in.png";
        Image picture;
        CreatePicture(picture, 64, 48, 24);
        picture.Fill(10, 20, 30);
        ASSERT_EQ(ImgioWriteImage(folder, input.c_str(), &picture, nullptr, nullptr, 0, 0), 1);
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    // kapaint's exit code; with seconds, stopped after that long (124).
    int Run(const std::string& arguments, int seconds = 0) {
        // The module path always goes first, so callers pass only what follows it, beginning with
        // the input picture. The redirection empties log.txt at each run, so a test must read
        // Log() before it calls Run again.
        const std::string command = (seconds ? "timeout " + std::to_string(seconds) + " " : std::string()) +
                                    canvora::platform::JoinPath(folder, "kapaint") + " " +
                                    canvora::platform::JoinPath(testFolder, module) + " " +
                                    arguments + " > " + dir + "/log.txt 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, which has to be unpacked: on Linux, exit code 1
        // arrives as 256. The -1 for any other ending matches no code the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
    // What the last run printed.
    std::string Log() {
        std::ifstream in(dir + "/log.txt");
        // The stream buffer iterators keep spaces and line breaks, which the check of the wrapped
        // usage text depends on.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Relative to testFolder. A test may name another module before its first Run; the fixture is
    // built anew for each test, so the change does not carry over.
    std::string module = "standin/TestPainter.ka2";
    std::string folder = CANVORA_PROGRAM_DIR;
    std::string testFolder = canvora::platform::ProgramFolder();
    std::string dir, input;
};

}  // namespace

TEST_F(Kapaint, PaintsAndWritesThePicture) {
    const std::string output = dir + "/out.png";
    ASSERT_EQ(Run(input + " " + output + " --script ImageID=3 --size 640x480"), 0);
    Image painted;
    ASSERT_EQ(ImgioReadImage(folder, output.c_str(), &painted, nullptr, nullptr, 1), 1);
    EXPECT_EQ(painted.width, 64);
    // Three bytes of one pixel. An unpainted copy would hold 30, 20, 10 here, the fill values in
    // reverse order.
    const std::uint8_t* row = painted.GetRow(10, 5);
    EXPECT_EQ(row[0], 225);
    EXPECT_EQ(row[1], 235);
    EXPECT_EQ(row[2], 246);
    painted.Release();
}

// A skill-1 module paints end to end, the same bytes for the same ImageID.
TEST_F(Kapaint, PaintsWithASkill1Module) {
    module = "standin/TestPainter1.ka1";
    const std::string first = dir + "/first.png", second = dir + "/second.png";
    ASSERT_EQ(Run(input + " " + first + " --script ImageID=0,Base=90,Touch=90 --size 640x480"), 0) << Log();
    // Read now, since the second run replaces the log.
    EXPECT_NE(Log().find("progress 100%"), std::string::npos);
    ASSERT_EQ(Run(input + " " + second + " --script ImageID=0,Base=90,Touch=90 --size 640x480"), 0);
    Image a, b;
    ASSERT_EQ(ImgioReadImage(folder, first.c_str(), &a, nullptr, nullptr, 1), 1);
    ASSERT_EQ(ImgioReadImage(folder, second.c_str(), &b, nullptr, nullptr, 1), 1);
    EXPECT_EQ(a.width, 64);
    // Compares the decoded pictures, so differences in the files' encoding would not count.
    EXPECT_EQ(a.ToGlobal(), b.ToGlobal());
    const std::uint8_t* row = a.GetRow(10, 5);
    EXPECT_FALSE(row[0] == 30 && row[1] == 20 && row[2] == 10) << "painted, not copied";
    a.Release();

    // A cancelled run has to exit with 1 and leave no file with this kind of module too.
    EXPECT_EQ(Run(input + " " + dir + "/never.png --cancel-at 50"), 1);
    EXPECT_FALSE(Exists(dir + "/never.png"));
}

TEST_F(Kapaint, CancelledOrFailedPaintingsWriteNothing) {
    // Two ways to end early, a cancel at 30 percent and a painter told to fail, share one exit
    // code and one rule: no output file.
    for (const char* options : {"--cancel-at 30", "--script Fail=-7"}) {
        const std::string output = dir + "/never.png";
        EXPECT_EQ(Run(input + " " + output + " " + options), 1) << options;
        EXPECT_FALSE(Exists(output)) << options;
    }
}

// --size is the print size the strokes are scaled for, not the painting's
// size, and the usage says so.
TEST_F(Kapaint, SizeScalesTheStrokesAndThePaintingKeepsThePicturesSize) {
    const std::string output = dir + "/out.png";
    ASSERT_EQ(Run(input + " " + output + " --size 640x480"), 0) << Log();
    Image painted;
    ASSERT_EQ(ImgioReadImage(folder, output.c_str(), &painted, nullptr, nullptr, 1), 1);
    EXPECT_EQ(painted.width, 64);
    EXPECT_EQ(painted.height, 48);
    painted.Release();
    // Without an output name kapaint prints its usage; the three checks below read that log.
    EXPECT_EQ(Run(input), 2);
    EXPECT_NE(Log().find("print size the strokes"), std::string::npos) << Log();
    // The line break and the ten spaces are part of the match, so rewrapping the usage text means
    // changing this string as well.
    EXPECT_NE(Log().find("the painting keeps\n          the picture's size"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("the output size"), std::string::npos) << Log();
}

TEST_F(Kapaint, RefusesBadArgumentsAndMissingFiles) {
    EXPECT_EQ(Run(input), 2);
    EXPECT_EQ(Run(input + " " + dir + "/o.png --size 0x5"), 2);
    // These arguments are well formed, so the missing input gives 1, the code of a failed run, and
    // not 2, the code of a usage error.
    EXPECT_EQ(Run(dir + "/missing.png " + dir + "/o.png"), 1);
    EXPECT_FALSE(Exists(dir + "/o.png"));
}

// Bad options and an output name without a format are usage errors found
// before anything is painted.
TEST_F(Kapaint, ChecksOptionsAndTheOutputNameBeforePainting) {
    const std::string output = dir + "/o.png";
    // Several values lie one step past a limit: 101 for the quality and the cancel point, 65536
    // for a side. In o.png.txt only the last extension counts, so the .png inside the name does
    // not help.
    const std::string cases[] = {
        output + " --quality 0",       output + " --quality -5",  output + " --quality 101",
        output + " --cancel-at 101",   output + " --size 65536x10", output + " --size 10x2147483647",
        dir + "/o.gif",                dir + "/o",                dir + "/o.png.txt",
    };
    for (const std::string& arguments : cases) {
        EXPECT_EQ(Run(input + " " + arguments), 2) << arguments;
        // Exit code 2 alone would not show when the error was found; a painting that had begun
        // would have left progress lines in the log.
        EXPECT_EQ(Log().find("progress"), std::string::npos) << arguments << ": painted first";
        EXPECT_NE(Log().find("usage"), std::string::npos) << arguments;
    }
    // 100 and 65535 are accepted while 101 and 65536 are refused above, which pins both limits
    // exactly.
    EXPECT_EQ(Run(input + " " + output + " --quality 100 --size 65535x10"), 0) << "the limits themselves";
}

TEST_F(Kapaint, ANamedPipeAsInputIsRefusedWithoutWaiting) {
    const std::string pipe = dir + "/pipe.png";
    // The owner may read the pipe and its name ends in .png, so neither permissions nor the name
    // explain the refusal.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until a writer opens it, and none ever does here.
    // The 20-second limit turns such a hang into a failed check.
    EXPECT_EQ(Run(pipe + " " + dir + "/o.png", 20), 1) << "124 means it waited for a writer";
    EXPECT_NE(Log().find("cannot read"), std::string::npos);
}
