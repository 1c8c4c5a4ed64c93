// The main dialog's runs over a real context with the test painters: a
// preview, then OK paints the picture and ends the dialog; failed runs never
// end it as painted nor leave the analysis cache valid; Cancel returns to
// idle, Esc ends with the stored skill and stops a full painting; the
// painter chooser closed without a choice previews only after a skill change; a choice makes exactly one preview
// and the same choice twice nothing; an old run's end changes nothing; stops
// at any moment end in time.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "host/dialogs/main_commands.h"
#include "host/dialogs/main_runs.h"
#include "host/dialogs/material_swatches.h"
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

// The dialog's window as the runs see it: a queue the test pumps on its own
// thread, as the user-interface thread would.
class QueueWindow : public MainRunsWindow {
public:
    void Post(std::uint32_t message, std::intptr_t lParam) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        queue_.emplace_back(message, lParam);
        if (message == CMainApp::kWorkerDoneMessage && lParam == MainDialogRuns::kStartRun) ++starts;
    }
    // Posts the start at once, or with holdStarts keeps it for FireScheduledStart.
    void SchedulePaintingStart(int) override {
        if (holdStarts)
            scheduledStart = true;
        else
            Post(CMainApp::kWorkerDoneMessage, MainDialogRuns::kStartRun);
    }
    void CancelPaintingStart() override { scheduledStart = false; }
    // The pause ends: the held start is posted unless it was cancelled.
    void FireScheduledStart() {
        if (scheduledStart) Post(CMainApp::kWorkerDoneMessage, MainDialogRuns::kStartRun);
        scheduledStart = false;
    }
    void EnableButtons(bool enable, bool painting) override { buttons = {enable, painting}; }
    void Redraw() override {}
    void EndDialog(int result) override { ended = result; }

    // Hands queued messages to runs until nothing is queued and no run goes.
    void Pump(MainDialogRuns& runs) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < limit) {
            std::pair<std::uint32_t, std::intptr_t> next{};
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (queue_.empty() && !runs.Running()) return;
                if (!queue_.empty()) {
                    next = queue_.front();
                    queue_.pop_front();
                }
            }
            if (next.first)
                runs.OnMessage(next.first, next.second);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "the runs did not come to rest";
    }
    // Hands over what is queued now, without waiting for a run.
    void PumpQueued(MainDialogRuns& runs) {
        for (;;) {
            std::pair<std::uint32_t, std::intptr_t> next{};
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (queue_.empty()) return;
                next = queue_.front();
                queue_.pop_front();
            }
            runs.OnMessage(next.first, next.second);
        }
    }

    bool holdStarts = false;
    bool scheduledStart = false;
    int starts = 0;
    int ended = -1;
    std::pair<bool, bool> buttons{true, false};

private:
    std::mutex mutex_;
    std::deque<std::pair<std::uint32_t, std::intptr_t>> queue_;
};

class MainRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tests::OpenTestContext(app, picture));
        app.currentPainter = kAlpha;
        app.LoadPainterSettings(app.mainIniPath);
        ASSERT_EQ(runs->SetPreviewSize(30, 20), 1);
        runs->SetSceneShown(true);
    }
    void TearDown() override {
        runs.reset();
        app.CloseContext();
    }
    // The first byte of the picture's top row.
    int Corner() {
        const int value = picture.GetRow(picture.height - 1)[0];
        picture.Release();
        return value;
    }
    void Preview() {
        runs->RequestPreview();
        window.Pump(*runs);
    }

    support::testing::TempHome home;
    platform::MessageRecorder boxes;
    CMainApp app{kHostProgram, std::make_unique<NoDialogs>()};
    Image picture;
    QueueWindow window;
    std::unique_ptr<MainDialogRuns> runs = std::make_unique<MainDialogRuns>(app, window);
};

TEST_F(MainRunsTest, APreviewThenOkPaintsThePictureAndEndsWithOk) {
    EXPECT_FALSE(runs->Ok()) << "OK before the first preview does nothing";
    Preview();
    EXPECT_TRUE(runs->PreviewDone());
    EXPECT_TRUE(app.cacheValid) << "a painted skill-2 preview stored its analysis";
    const int before = Corner();
    ASSERT_TRUE(runs->Ok());
    EXPECT_EQ(window.buttons, std::make_pair(false, true)) << "OK hidden, Cancel shown";
    window.Pump(*runs);
    EXPECT_EQ(window.ended, 1);
    EXPECT_TRUE(app.ContextPainted());
    EXPECT_NE(Corner(), before);
}

TEST_F(MainRunsTest, FailedRunsNeitherEndWithOkNorMakeTheCacheValid) {
    app.currentPainter = kNoEntry;
    Preview();
    EXPECT_FALSE(runs->PreviewDone()) << "a failed preview is no preview";
    EXPECT_FALSE(app.cacheValid);
    EXPECT_FALSE(runs->Ok());

    app.currentPainter = kAlpha;
    Preview();
    ASSERT_TRUE(runs->PreviewDone());
    // A module that fails in the full painting.
    app.currentPainter = kNoEntry;
    const int before = Corner();
    ASSERT_TRUE(runs->Ok());
    window.Pump(*runs);
    EXPECT_EQ(window.ended, -1) << "the dialog stays";
    EXPECT_FALSE(runs->FullPainting());
    EXPECT_EQ(window.buttons, std::make_pair(true, false)) << "the buttons are back, as after Cancel";
    EXPECT_EQ(Corner(), before);
    EXPECT_FALSE(app.ContextPainted());
}

TEST_F(MainRunsTest, CancelStopsThePaintingAndEscEndsWithTheStoredSkill) {
    Preview();
    app.currentPainter = kSlow;  // holds its painting until stopped
    ASSERT_TRUE(runs->Ok());
    window.PumpQueued(*runs);
    ASSERT_TRUE(runs->Running());
    runs->CancelPainting();
    window.Pump(*runs);
    EXPECT_EQ(window.ended, -1);
    EXPECT_FALSE(runs->FullPainting());
    EXPECT_EQ(window.buttons, std::make_pair(true, false));
    EXPECT_EQ(Corner(), 0) << "the slow painter marks a run the stop reached";
    EXPECT_FALSE(app.ContextPainted());

    app.currentPainter = kAlpha;
    ASSERT_TRUE(runs->SetSkill(1));
    EXPECT_FALSE(runs->SetSkill(1)) << "the skill already chosen";
    runs->Cancel();
    EXPECT_EQ(window.ended, 0);
    EXPECT_EQ(app.painters[kAlpha].skill, 2) << "the unsaved skill choice is dropped";
}

TEST_F(MainRunsTest, EscDuringTheFullPaintingStopsItAndEndsWithoutOk) {
    Preview();
    app.currentPainter = kSlow;
    ASSERT_TRUE(runs->Ok());
    window.PumpQueued(*runs);
    ASSERT_TRUE(runs->Running());
    ASSERT_TRUE(runs->FullPainting());
    runs->Cancel();
    EXPECT_EQ(window.ended, 0);
    EXPECT_TRUE(app.Worker().Idle()) << "the worker was stopped and waited for";
    EXPECT_FALSE(runs->FullPainting());
    EXPECT_FALSE(runs->Running());
    EXPECT_EQ(window.buttons, std::make_pair(true, false)) << "OK back, Cancel hidden";
    EXPECT_TRUE(runs->ProgressText().empty());
    // The stopped run's end, still queued, ends nothing as painted.
    window.Pump(*runs);
    EXPECT_EQ(window.ended, 0);
    EXPECT_EQ(Corner(), 0) << "the slow painter marks a run the stop reached";
    EXPECT_FALSE(app.ContextPainted());
}

TEST_F(MainRunsTest, ThePainterChooserClosedWithoutAChoicePreviewsOnlyAfterASkillChange) {
    Preview();
    const int startsBefore = window.starts;
    ASSERT_EQ(app.painters[kAlpha].skill, 2);
    EXPECT_FALSE(runs->PainterChooserClosed(false, 2));
    EXPECT_EQ(window.starts, startsBefore) << "nothing changed: the preview stays";
    EXPECT_TRUE(runs->PreviewDone());

    // The chooser's skill item switched the current painter, then Esc.
    app.painters.SetSkill(kAlpha, 1);
    EXPECT_TRUE(runs->PainterChooserClosed(false, 2));
    EXPECT_EQ(window.starts, startsBefore + 1);
    EXPECT_FALSE(runs->PreviewDone()) << "the old module's preview is not shown as done";
    window.Pump(*runs);
    EXPECT_TRUE(runs->PreviewDone());

    // A choice previews whatever the skill.
    EXPECT_TRUE(runs->PainterChooserClosed(true, 1));
    EXPECT_EQ(window.starts, startsBefore + 2);
    window.Pump(*runs);
}

TEST_F(MainRunsTest, CancelInThePauseBeforeThePaintingStartsNoRun) {
    Preview();
    const int startsBefore = window.starts;
    const int before = Corner();
    window.holdStarts = true;
    ASSERT_TRUE(runs->Ok());
    ASSERT_TRUE(window.scheduledStart);
    runs->CancelPainting();
    EXPECT_FALSE(window.scheduledStart) << "the scheduled start is dropped";
    window.FireScheduledStart();
    window.Pump(*runs);
    EXPECT_EQ(window.starts, startsBefore) << "no run starts after Cancel";
    EXPECT_FALSE(runs->FullPainting());
    EXPECT_EQ(window.buttons, std::make_pair(true, false));
    EXPECT_EQ(window.ended, -1);
    EXPECT_EQ(Corner(), before);
    EXPECT_FALSE(app.ContextPainted());
}

TEST_F(MainRunsTest, AnOldRunsEndNeitherShowsAPreviewNorStopsANewerRun) {
    Preview();
    // A preview ends painted, its end still queued, when a material is
    // chosen: the new (slow) preview starts after that end is handed over.
    runs->RequestPreview();
    window.PumpQueued(*runs);
    ASSERT_TRUE(runs->Running());
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!app.Worker().Idle() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(runs->SelectMaterial(app.material == 0 ? 1 : 0));
    app.currentPainter = kSlow;
    window.PumpQueued(*runs);
    ASSERT_TRUE(runs->Running());
    EXPECT_FALSE(runs->PreviewDone()) << "the old material's preview is not this one";
    EXPECT_FALSE(runs->Ok()) << "no OK before this preview";

    // Cancel during the full painting, and OK again before the stopped
    // painting's end is handed over: that end stops nothing.
    app.currentPainter = kAlpha;
    Preview();
    app.currentPainter = kSlow;
    ASSERT_TRUE(runs->Ok());
    window.PumpQueued(*runs);
    ASSERT_TRUE(runs->Running());
    runs->CancelPainting();
    EXPECT_FALSE(runs->FullPainting()) << "Cancel returns to idle at once";
    app.currentPainter = kAlpha;
    ASSERT_TRUE(runs->Ok());
    window.Pump(*runs);
    EXPECT_EQ(window.ended, 1);
    EXPECT_TRUE(app.ContextPainted());
}

TEST_F(MainRunsTest, AChoiceMakesOnePreviewAndTheSameChoiceNothing) {
    Preview();
    ASSERT_GE(app.materialNames.size(), 2u);
    const std::string name = app.painters[kAlpha].name;
    const auto stored = [&] { return support::IniFile(app.mainIniPath).GetInt(name, "Canvas", -1); };
    const int material = app.material;
    const int startsBefore = window.starts;
    EXPECT_FALSE(runs->SelectMaterial(material));
    EXPECT_FALSE(runs->SetLevel(kBase, app.levels[kBase]));
    EXPECT_FALSE(runs->SelectPainter(kAlpha));
    EXPECT_EQ(window.starts, startsBefore) << "no preview";
    EXPECT_EQ(stored(), -1) << "nothing written";

    const int other = material == 0 ? 1 : 0;
    EXPECT_TRUE(runs->SelectMaterial(other));
    EXPECT_EQ(window.starts, startsBefore + 1);
    EXPECT_EQ(stored(), other);
    window.Pump(*runs);
    EXPECT_TRUE(runs->PreviewDone());
    EXPECT_TRUE(runs->SetLevel(kBase, 80));
    EXPECT_EQ(window.starts, startsBefore + 2);
    window.Pump(*runs);
}

TEST_F(MainRunsTest, StopsAtAnyMomentEndInTime) {
    app.currentPainter = kSlow;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) {
        runs->RequestPreview();
        window.PumpQueued(*runs);  // the slow preview runs
        if (i % 3 == 0) {
            EXPECT_TRUE(runs->SetLevel(kTouch, 20 + i));
        } else if (i % 3 == 1) {
            ASSERT_EQ(runs->SetPreviewSize(20 + i, 10 + i), 1);
        } else {
            runs->ShowMaterial();
        }
        window.PumpQueued(*runs);
    }
    runs.reset();  // the dialog goes with a slow run going
    EXPECT_TRUE(app.Worker().Idle());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "no run held to its time";
    EXPECT_FALSE(app.cacheValid) << "stopped runs leave no analysis";
}

}  // namespace
}  // namespace canvora::host

namespace canvora::host {
namespace {

// The material chooser's window as the swatches see it: a queue.
class SwatchQueue : public tests::WordQueue<SwatchesWindow, MaterialSwatches> {
public:
    void SwatchPainted(int index) override { painted.push_back(index); }
    std::vector<int> painted;
};

TEST_F(MainRunsTest, TheSwatchesArePaintedInOrderAndAnOldChainIsDropped) {
    SwatchQueue queue;
    MaterialSwatches swatches(app, queue);
    ASSERT_EQ(swatches.Count(), 20);
    swatches.Relayout(24, 16);
    queue.Pump(swatches, app);
    std::vector<int> order(20);
    for (int i = 0; i < 20; ++i) order[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(queue.painted, order);
    Image grey;
    ASSERT_TRUE(grey.Create(24, 16, 24));
    grey.Fill(200, 200, 200);
    const std::vector<std::uint8_t> greyBytes = grey.ToGlobal();
    for (int i = 0; i < 20; ++i) EXPECT_NE(const_cast<Image&>(swatches.Swatch(i)).ToGlobal(), greyBytes) << i;

    // A swatch of the old size done as the window is sized: dropped.
    queue.painted.clear();
    swatches.Relayout(24, 16);
    queue.PumpQueued(swatches);  // the start: material 0 paints
    queue.WaitForWorker(app);
    swatches.Relayout(12, 8);
    queue.Pump(swatches, app);
    EXPECT_EQ(queue.painted, order);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(swatches.Swatch(i).width, 12) << i;
        EXPECT_EQ(swatches.Swatch(i).height, 8) << i;
    }

    // Stopped, the chain posts nothing more.
    queue.painted.clear();
    swatches.Relayout(12, 8);
    queue.PumpQueued(swatches);  // material 0 paints
    swatches.Stop();
    queue.Pump(swatches, app);
    EXPECT_TRUE(queue.painted.empty());
}

TEST_F(MainRunsTest, HoverTextsFollowTheMouseAndCancelsTextIsSetOnce) {
    struct Step {
        int control;
        const char* text;
    } const steps[] = {
        {510, "Choose the painter"}, {0, ""}, {512, "Adjust the painting and its focus points"},
        {515, "Stop the painting"},  {0, ""},
        {515, ""},  // set once: the progress shows again after a move
        {511, "Choose the material to paint on"}, {515, "Stop the painting"}, {514, "Paint the picture"},
    };
    for (const Step& step : steps) {
        runs->HoverOver(step.control);
        EXPECT_EQ(runs->StatusText(), step.text) << "over " << step.control;
    }
    EXPECT_FALSE(runs->HoverOver(515)) << "the same text changes nothing";
}

TEST(MainCommands, LevelItemsAndTheirCheckMarks) {
    EXPECT_EQ(LevelCommand(0, 0), 370);
    EXPECT_EQ(LevelCommand(0, 2), 372);
    EXPECT_EQ(LevelCommand(1, 0), 355);
    EXPECT_EQ(LevelCommand(5, 2), 369);
    EXPECT_EQ(LevelCommand(6, 0), 0);
    struct Case {
        int value, item;
    } const cases[] = {{0, 0}, {30, 0}, {31, 1}, {50, 1}, {69, 1}, {70, 2}, {100, 2}};
    for (const Case& c : cases) EXPECT_EQ(CheckedLevelItem(c.value), c.item) << c.value;
}

TEST(MainCommands, TheSkillPopupChecksAndGreysTheCurrentSkillAndAMissingModule) {
    constexpr int both = support::kSkill1Module | support::kSkill2Module;
    struct Case {
        int skill, current, presence;
        bool checked, enabled;
    } const cases[] = {
        {1, 2, support::kSkill2Module, false, false},  // no .ka1: Standard greyed
        {2, 2, support::kSkill2Module, true, false},   // the current one: checked and greyed
        {1, 2, both, false, true},
        {2, 1, both, false, true},
        {1, 1, both, true, false},
        {2, 1, support::kSkill1Module, false, false},
    };
    for (const Case& c : cases) {
        const SkillItem item = SkillPopupItem(c.skill, c.current, c.presence);
        EXPECT_EQ(item.checked, c.checked) << c.skill << " of " << c.current << ", presence " << c.presence;
        EXPECT_EQ(item.enabled, c.enabled) << c.skill << " of " << c.current << ", presence " << c.presence;
    }
}

}  // namespace
}  // namespace canvora::host
