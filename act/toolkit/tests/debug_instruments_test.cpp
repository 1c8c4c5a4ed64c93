/*
 * Runs the debug log and the timers for real and compares what they put out. The log goes through
 * a file beside the program, which is printed to, read back from disk and removed at the end. The
 * timers report into a recorder that collects the boxes and supplies the user's answer. A Cancel
 * answer switches debug messages off for later reports and direct calls alike, so the fixture
 * switches them on again around each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "act/toolkit/debug_instruments.h"
#include "platform/message_hook.h"
#include "platform/message_recorder.h"
#include "platform/program_folder.h"
#include "support/debug_message.h"

using namespace canvora::act;
using canvora::platform::MessageRecorder;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct DebugBoxes : ::testing::Test {
    // Set on both sides, so neither an earlier test's Cancel nor this one's carries over.
    void SetUp() override { canvora::support::SetDebugMessages(true); }
    void TearDown() override { canvora::support::SetDebugMessages(true); }
    MessageRecorder boxes;
};

}  // namespace

TEST(DebugLog, WritesLinesBesideTheProgramUpToItsCap) {
    const std::string name = "act_debug_log_test.log";
    const std::string path = canvora::platform::JoinPath(canvora::platform::ProgramFolder(), name);
    {
        DebugLog log(name.c_str());
        ASSERT_TRUE(log.IsOpen());
        log.Printf("first %d", 1);
        // A line longer than any fixed buffer is written whole.
        const std::string wide(10000, 'w');
        log.Printf("%s", wide.c_str());
        // "first 1" is 7 characters and CR LF adds 2; the wide line is 10000 + 2.
        EXPECT_EQ(log.BytesWritten(), 9 + 10002);
        // The log is still open here, so a printed line must already have reached the file.
        EXPECT_EQ(ReadAll(path), "first 1\r\n" + wide + "\r\n");
        // Lines that would pass the cap are not written, and nothing after them.
        log.Printf("%s", std::string(30000, 'x').c_str());
        log.Printf("short");
        // A refused line still moves the count: it passes the cap while the file stays at 10011
        // bytes.
        EXPECT_GT(log.BytesWritten(), DebugLog::kCapBytes);
        EXPECT_EQ(ReadAll(path).size(), 9u + 10002u);
        log.Close();
        log.Printf("after close");
    }
    // Opening truncates.
    { DebugLog again(name.c_str()); }
    EXPECT_EQ(ReadAll(path), "");
    std::remove(path.c_str());

    DebugLog nowhere("no/such/folder/x.log");
    EXPECT_FALSE(nowhere.IsOpen());
    nowhere.Printf("dropped");
    DebugLog none(nullptr);
    EXPECT_FALSE(none.IsOpen());
}

TEST_F(DebugBoxes, TimersReportThroughTheDebugBox) {
    DebugTimer timer;
    timer.Report("Load");
    timer.Report();
    const auto shown = boxes.Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Debug");
    EXPECT_EQ(shown[0].text.rfind("Load : ", 0), 0u) << shown[0].text;
    EXPECT_NE(shown[0].text.find("(sec)"), std::string::npos);
    EXPECT_EQ(shown[1].text.rfind("Time : ", 0), 0u) << shown[1].text;
}

TEST_F(DebugBoxes, StepTimerHoldsNineteenSteps) {
    StepTimer steps;
    EXPECT_EQ(steps.Mark("parse"), 2);
    EXPECT_EQ(steps.Mark(), 3);
    EXPECT_EQ(steps.Mark(std::string(300, 'n').c_str()), 4);
    // Mark returns the count, which starts at 1. Three marks made it 4; these sixteen bring it to
    // 20, the limit.
    for (int i = 4; i < 20; ++i) EXPECT_EQ(steps.Mark(), i + 1);
    EXPECT_EQ(steps.Mark("one too many"), 20);  // after 19 marks: nothing more
    const std::string text = steps.Text();
    EXPECT_EQ(text.rfind("parse: ", 0), 0u);
    EXPECT_NE(text.find("\nstep2: "), std::string::npos);
    EXPECT_NE(text.find("\n" + std::string(255, 'n') + ": "), std::string::npos);
    EXPECT_EQ(text.find(std::string(256, 'n')), std::string::npos);
    EXPECT_EQ(text.find("one too many"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 19);
    steps.Report();
    ASSERT_EQ(boxes.Messages().size(), 1u);
    steps.Reset();
    EXPECT_EQ(steps.Text(), "");
    EXPECT_EQ(steps.Count(), 1);
}

TEST_F(DebugBoxes, CancelSilencesTheBox) {
    boxes.AnswerWith(canvora::platform::kAnswerCancel);
    DebugTimer timer;
    timer.Report();
    // Drops the box that was answered with Cancel, so the check below sees only the second report.
    boxes.Forget();
    timer.Report();
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(canvora::support::DebugMessage("x"), 0);
}
