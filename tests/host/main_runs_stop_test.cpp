// The main dialog's runs under stops at every moment, with the slow painter
// and no base: commands, resizes of the preview pictures, Cancel and the
// dialog's end land before, during and after each run's start, and none waits
// for a run to its end nor lets a run outlive the pictures it paints. The
// adjust dialog's previews (a change during a run restarts it at its end)
// and the painter chooser's cards likewise. Built and run under
// ThreadSanitizer too (CANVORA_TSAN).
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "host/dialogs/adjust_runs.h"
#include "host/dialogs/main_runs.h"
#include "host/dialogs/painter_cards.h"
#include "platform/message_recorder.h"
#include "support/debug_message.h"
#include "platform/plain_files.h"
#include "tests/host/host_program.h"
#include "tests/host/word_queue.h"

namespace canvora::host {
namespace {

class QueueWindow : public MainRunsWindow {
public:
    void Post(std::uint32_t message, std::intptr_t lParam) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        queue_.emplace_back(message, lParam);
    }
    void SchedulePaintingStart(int) override { Post(CMainApp::kWorkerDoneMessage, MainDialogRuns::kStartRun); }
    void CancelPaintingStart() override {}
    void EnableButtons(bool, bool) override {}
    void Redraw() override {}
    void EndDialog(int result) override { ended = result; }
    // Hands over what is queued now.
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
    int ended = -1;

private:
    std::mutex mutex_;
    std::deque<std::pair<std::uint32_t, std::intptr_t>> queue_;
};

TEST(MainRunsStops, StopsAtEveryMomentNeverWaitForARunsEnd) {
    support::SetDebugMessages(true);
    platform::MessageRecorder boxes;
    CMainApp app{tests::kHostProgram, nullptr};
    app.ScanPainters();
    ASSERT_EQ(app.painters[tests::kSlow].name, "Slow");
    app.currentPainter = tests::kSlow;
    app.Worker().SetWaits(std::chrono::milliseconds(1), std::chrono::milliseconds(1));
    Image picture;
    tests::MakeTestPicture(picture, 40, 30);
    app.contextImage = &picture;
    app.imageWidth = app.outputWidth = 40;
    app.imageHeight = app.outputHeight = 30;
    app.materialNames = {"one", "two"};

    QueueWindow window;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 12; ++i) {
        auto runs = std::make_unique<MainDialogRuns>(app, window);
        ASSERT_EQ(runs->SetPreviewSize(20, 15), 1);
        runs->SetSceneShown(true);
        runs->RequestPreview();
        window.PumpQueued(*runs);  // the slow preview starts
        if (i % 4 == 1) std::this_thread::sleep_for(std::chrono::milliseconds(i));
        switch (i % 4) {
        case 0: EXPECT_TRUE(runs->SetLevel(kBase, 10 + i)); break;
        case 1: EXPECT_EQ(runs->SetPreviewSize(10 + i, 10), 1); break;
        case 2: EXPECT_TRUE(runs->SelectMaterial(1 - app.material)); break;
        default: runs->Cancel(); break;
        }
        window.PumpQueued(*runs);
        // The dialog goes with whatever is running.
    }
    EXPECT_TRUE(app.Worker().Idle());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << "no run held to its time";
    EXPECT_EQ(window.ended, 0);
    app.contextImage = nullptr;
}

// A context of the slow painter alone, without base.
struct SlowContext {
    SlowContext() {
        support::SetDebugMessages(true);
        support::PainterDescription slow;
        slow.id = 1;
        slow.name = "Slow";
        slow.sample = "Slow.jpg";
        app.painters.Build(tests::kHostProgram, {{"Slow.kai", slow}});
        app.painters.ReadModules([](const std::string& path) { return platform::PathExists(path); },
                                 [](const std::string&) { return 2; });
        app.Worker().SetWaits(std::chrono::milliseconds(1), std::chrono::milliseconds(1));
        tests::MakeTestPicture(picture, 40, 30);
        app.contextImage = &picture;
        app.imageWidth = app.outputWidth = 40;
        app.imageHeight = app.outputHeight = 30;
        app.outputSizeNames = {"small", "normal"};
    }
    ~SlowContext() { app.contextImage = nullptr; }
    platform::MessageRecorder boxes;
    CMainApp app{tests::kHostProgram, nullptr};
    Image picture;
};

class AdjustQueue : public tests::WordQueue<AdjustWindow, AdjustRuns> {
public:
    void Redraw() override {}
};

class CardQueue : public tests::WordQueue<CardsWindow, PainterCards> {
public:
    void CardChanged(int) override {}
};

TEST(AdjustRunsStops, ChangesDuringARunRestartItAndTheDialogsEndWaitsForNone) {
    SlowContext context;
    CMainApp& app = context.app;
    AdjustQueue queue;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 12; ++i) {
        auto runs = std::make_unique<AdjustRuns>(app, queue);
        ASSERT_EQ(runs->SetPreviewSize(20, 15), 1);
        runs->RequestPreview();
        queue.PumpQueued(*runs);  // the slow preview starts
        if (i % 4 == 1) std::this_thread::sleep_for(std::chrono::milliseconds(i));
        switch (i % 4) {
        case 0:
            EXPECT_TRUE(runs->SetLevel(kBase, 10 + i));
            runs->RequestPreview();
            queue.PumpQueued(*runs);  // asks the run to stop
            queue.WaitForWorker(app);
            queue.PumpQueued(*runs);  // its end starts the next
            EXPECT_TRUE(runs->Running());
            break;
        case 1: EXPECT_EQ(runs->SetPreviewSize(10 + i, 10), 1); break;
        case 2: runs->Ok(); break;
        default: runs->Cancel(); break;
        }
        queue.PumpQueued(*runs);
        // The dialog goes with whatever is running.
    }
    EXPECT_TRUE(app.Worker().Idle());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << "no run held to its time";
}

TEST(PainterCardsStops, ARelayoutOrTheEndDuringACardsRunWaitsForNone) {
    SlowContext context;
    CMainApp& app = context.app;
    CardQueue queue;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 8; ++i) {
        auto cards = std::make_unique<PainterCards>(app, queue);
        cards->Relayout(20, 15);
        queue.PumpQueued(*cards);  // the slow card starts
        if (i % 2) std::this_thread::sleep_for(std::chrono::milliseconds(i));
        cards->Relayout(10 + i, 10);
        queue.PumpQueued(*cards);
        EXPECT_EQ(cards->Running(), 0);
        // The chooser goes with the card running.
    }
    EXPECT_TRUE(app.Worker().Idle());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << "no run held to its time";
}

}  // namespace
}  // namespace canvora::host
