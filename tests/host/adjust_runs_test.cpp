// The adjust dialog's values and previews over a real context with the test
// painters: a painted preview is shown and makes the analysis cache valid; a
// failed or stopped one is never shown nor makes it valid; a change during a
// run stops it and paints once more at its end; the list choices; Cancel
// puts back a skill change, OK writes it; a settings file keeps the dialog's
// output size; the menu items' greying.
#include <gtest/gtest.h>

#include "host/dialogs/adjust_runs.h"
#include "platform/message_recorder.h"
#include "support/debug_message.h"
#include "support/settings/ini_file.h"
#include "support/settings/testing/temp_home.h"
#include "tests/host/host_program.h"
#include "tests/host/test_context.h"
#include "tests/host/word_queue.h"

namespace canvora::host {
namespace {

using tests::kAlpha;
using tests::kHostProgram;
using tests::kNoEntry;
using tests::kSlow;

class AdjustQueue : public tests::WordQueue<AdjustWindow, AdjustRuns> {
public:
    void Redraw() override { ++redraws; }
    int redraws = 0;
};

class AdjustRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tests::OpenTestContext(app, picture));
    }
    void TearDown() override { app.CloseContext(); }
    std::unique_ptr<AdjustRuns> Open(int painter) {
        app.currentPainter = painter;
        app.LoadPainterSettings(app.mainIniPath);
        auto runs = std::make_unique<AdjustRuns>(app, queue);
        EXPECT_EQ(runs->SetPreviewSize(30, 20), 1);
        return runs;
    }
    static std::vector<std::uint8_t> Bytes(const Image& image) { return const_cast<Image&>(image).ToGlobal(); }

    support::testing::TempHome home;
    platform::MessageRecorder boxes;
    CMainApp app{kHostProgram, std::make_unique<NoDialogs>()};
    Image picture;
    AdjustQueue queue;
};

TEST(AdjustLists, ALevelsChoiceAndTheLevelAChoiceSets) {
    struct Case {
        int level, choice;
    } const cases[] = {{0, 0}, {30, 0}, {31, 1}, {50, 1}, {69, 1}, {70, 2}, {100, 2}};
    for (const Case& c : cases) EXPECT_EQ(LevelListChoice(c.level), c.choice) << c.level;
    EXPECT_EQ(LevelOfListChoice(0), 20);
    EXPECT_EQ(LevelOfListChoice(1), 50);
    EXPECT_EQ(LevelOfListChoice(2), 80);
    EXPECT_EQ(LevelOfListChoice(-1), 0) << "no choice";
}

TEST_F(AdjustRunsTest, OnlyAPaintedPreviewIsShownAndMakesTheCacheValid) {
    {
        auto runs = Open(kNoEntry);
        runs->RequestPreview();
        queue.Pump(*runs, app);
        EXPECT_FALSE(runs->PreviewEverDone());
        EXPECT_EQ(Bytes(runs->Shown()), Bytes(runs->Source())) << "a failed run shows nothing of its own";
        EXPECT_FALSE(app.cacheValid);
    }
    auto runs = Open(kAlpha);
    runs->RequestPreview();
    queue.Pump(*runs, app);
    EXPECT_TRUE(runs->PreviewEverDone());
    EXPECT_NE(Bytes(runs->Shown()), Bytes(runs->Source()));
    EXPECT_TRUE(app.cacheValid);
}

TEST_F(AdjustRunsTest, AChangeDuringARunStopsItAndPaintsOnceMoreAtItsEnd) {
    auto runs = Open(kSlow);
    runs->RequestPreview();
    queue.PumpQueued(*runs);
    ASSERT_TRUE(runs->Running());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(runs->SetLevel(kTouch, 80));
    runs->RequestPreview();
    queue.PumpQueued(*runs);  // asks the run to stop, without waiting
    EXPECT_TRUE(runs->Running());
    queue.WaitForWorker(app);
    queue.PumpQueued(*runs);  // the stopped run's end: the next starts
    EXPECT_TRUE(runs->Running());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "the stop reached the run";
    runs->Stop();
    queue.Pump(*runs, app);
    EXPECT_FALSE(runs->Running());
    EXPECT_FALSE(runs->PreviewEverDone());
    EXPECT_EQ(Bytes(runs->Shown()), Bytes(runs->Source())) << "a stopped run is not shown";
    EXPECT_FALSE(app.cacheValid);
}

TEST_F(AdjustRunsTest, CancelPutsBackASkillChangeAndOkWritesIt) {
    auto runs = Open(kAlpha);
    ASSERT_EQ(app.painters[kAlpha].skill, 2);
    EXPECT_FALSE(runs->SetSkill(2));
    EXPECT_TRUE(runs->SetSkill(1));
    EXPECT_EQ(app.painters[kAlpha].skill, 1) << "the context takes it at once";
    EXPECT_TRUE(runs->SetLevel(kColor, 20));
    runs->Cancel();
    EXPECT_EQ(app.painters[kAlpha].skill, 2);
    EXPECT_EQ(app.levels[kColor], runs->Found().levels[kColor]);

    runs = Open(kAlpha);
    EXPECT_TRUE(runs->SetSkill(1));
    runs->Ok();
    EXPECT_EQ(support::IniFile(app.mainIniPath).GetInt("Alpha", "Skill", 0), 1);

    runs = Open(kSlow);  // no .ka1 module
    EXPECT_FALSE(runs->HasModule(1));
    EXPECT_FALSE(runs->SetSkill(1));
}

TEST_F(AdjustRunsTest, ASettingsFileKeepsTheDialogsOutputSize) {
    ASSERT_GE(app.outputSizeNames.size(), 3u);
    support::testing::TempFolder folder;
    const std::string file = folder / "mine.kao";
    auto runs = Open(kAlpha);
    EXPECT_TRUE(runs->SetLevel(kBase, 90));
    EXPECT_TRUE(runs->SetOutputSize(2));
    runs->SaveFile(file);
    EXPECT_TRUE(runs->SetLevel(kBase, 10));
    EXPECT_TRUE(runs->SetOutputSize(0));
    runs->LoadFile(file);
    EXPECT_EQ(runs->Values().levels[kBase], 90);
    EXPECT_EQ(runs->Values().outputSize, 0) << "the file's output size does not reach the dialog";
    EXPECT_FALSE(runs->SetOutputSize(99));
}

TEST_F(AdjustRunsTest, EditedFocusPointsTravelAsTextIntoTheSettingsAndTheirFile) {
    support::testing::TempFolder folder;
    const std::string file = folder / "loops.kao";
    app.focusCount = 0;
    auto runs = Open(kAlpha);
    FocusSpot spots[2] = {};
    for (int i = 0; i < 2; ++i) {
        // Axis ends, centre and size as the editor leaves them.
        spots[i] = {4 + i, 30, 24 + i, 30, 14 + i, 30, 20, 10, 0.0, 0.5, 1.0, 0.0};
    }
    EXPECT_TRUE(runs->SetFocusSpots(2, spots));
    EXPECT_FALSE(runs->SetFocusSpots(2, spots)) << "the same points twice change nothing";
    const std::string text = runs->Values().focusText;
    ASSERT_FALSE(text.empty());
    std::array<FocusSpot, kMaxFocusSpots> decoded{};
    ASSERT_EQ(DecodeFocusLoop(app.base, text.c_str(), app.analysisWidth, app.analysisHeight, decoded.data()), 2);
    EXPECT_EQ(decoded[1].x1, 5);
    EXPECT_EQ(decoded[1].y2, 30);
    EXPECT_DOUBLE_EQ(decoded[1].ratio, 0.5);

    // Saved with the picture's identity; loaded back after they were removed
    // (a settings file keeps no blank at a line's end; base reads it so).
    const std::string stored = text.substr(0, text.find_last_not_of(' ') + 1);
    runs->SaveFile(file);
    EXPECT_EQ(support::IniFile(file).GetInt("Setting", "NumFocus", 0), 2);
    EXPECT_TRUE(runs->RemoveFocusPoints());
    runs->LoadFile(file);
    EXPECT_EQ(runs->Values().focusCount, 2);
    EXPECT_EQ(runs->Values().focusText, stored);
    EXPECT_EQ(runs->Values().focusSpots[0].x2, 24);

    // OK hands them to the context (and so to Main.ini and the painting);
    // Cancel of a later dialog puts them back.
    runs->Ok();
    EXPECT_EQ(app.focusCount, 2);
    EXPECT_EQ(app.focusText, stored);
    runs = Open(kAlpha);
    EXPECT_TRUE(runs->SetFocusSpots(0, nullptr));
    EXPECT_TRUE(runs->Values().focusText.empty());
    runs->Cancel();
    EXPECT_EQ(app.focusCount, 2);
    EXPECT_EQ(app.focusText, stored);
}

TEST_F(AdjustRunsTest, TheMenuItemsGreyAsTheValuesSay) {
    app.levels.fill(50);
    app.focusCount = 0;
    AdjustRuns adjust(app, queue);
    EXPECT_FALSE(adjust.CanSetAllNormal());
    EXPECT_FALSE(adjust.HasFocusPoints());
    EXPECT_FALSE(adjust.SetAllNormal());
    EXPECT_FALSE(adjust.RemoveFocusPoints());
    EXPECT_TRUE(adjust.SetLevel(kFocus, 51));
    EXPECT_TRUE(adjust.CanSetAllNormal());
    EXPECT_TRUE(adjust.SetAllNormal());
    EXPECT_EQ(adjust.Values().levels, (Levels{50, 50, 50, 50, 50, 50}));
}

}  // namespace
}  // namespace canvora::host
