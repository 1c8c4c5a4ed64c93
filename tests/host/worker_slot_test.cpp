// The one worker of main under stops at any moment: a stop reaches the run it
// was meant for, whenever it comes, and never leaves a starter waiting for a
// whole painting; at most one run exists; a module is never freed under a
// run. Built and run under ThreadSanitizer too (CANVORA_TSAN).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/core/main_app.h"
#include "platform/message_recorder.h"
#include "platform/window_endpoint.h"
#include "support/debug_message.h"
#include "tests/host/host_program.h"

namespace canvora::host {
namespace {

using tests::kGhost;
using tests::kHostProgram;
using tests::kSlow;

constexpr std::uint32_t kReport = 0x464;

// Runs inside the slow painter at this moment, over every dialog, and the most seen.
std::atomic<int> gRunning{0}, gMostRunning{0};

// A dialog's window as the worker reaches it: the slow painter's start and
// end reports and the worker's end message, counted from any thread.
class DialogWindow {
public:
    platform::WindowEndpoint endpoint{this, &Send, &Post};
    std::atomic<int> started{0}, ended{0};

    std::vector<std::intptr_t> EndWords() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return endWords_;
    }

private:
    static std::intptr_t Send(void* self, std::uint32_t message, std::uintptr_t w, std::intptr_t) {
        auto* window = static_cast<DialogWindow*>(self);
        if (message != kReport) return 0;
        if (w == 1) {
            ++window->started;
            const int now = ++gRunning;
            int most = gMostRunning.load();
            while (now > most && !gMostRunning.compare_exchange_weak(most, now)) {
            }
        } else {
            --gRunning;
            ++window->ended;
        }
        return 0;
    }
    static int Post(void* self, std::uint32_t message, std::uintptr_t, std::intptr_t l) {
        auto* window = static_cast<DialogWindow*>(self);
        if (message == CMainApp::kWorkerDoneMessage) {
            const std::lock_guard<std::mutex> lock(window->mutex_);
            window->endWords_.push_back(l);
        }
        return 1;
    }
    std::mutex mutex_;
    std::vector<std::intptr_t> endWords_;
};

// One dialog's run of the slow painter: its picture and its record, whose
// cancel word is the stop word.
struct SlowRun {
    SlowRun(CMainApp& app, DialogWindow& window, const char* script) : script(script) {
        EXPECT_TRUE(picture.Create(4, 4, 24));
        param.hwnd = &window.endpoint;
        param.flags = kKaSendProgress;
        param.outWidth = param.outHeight = 4;
        param.image = &picture;
        param.Script = this->script.c_str();
        param.cancel = app.Worker().StopWord();
        param.message = kReport;
    }
    // 1 when the run held to its time, 0 when a stop reached it.
    int Outcome() {
        const int painted = picture.GetRow(picture.height - 1)[0];
        picture.Release();
        return painted;
    }
    std::string script;
    Image picture{VMEM_VIRTUAL};
    KaParam param{};
};

class WorkerSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        gRunning = 0;
        gMostRunning = 0;
        support::SetDebugMessages(true);
        app.ScanPainters();
        ASSERT_EQ(app.painters[kSlow].name, "Slow");
        ASSERT_EQ(app.LoadPainter(kSlow), 1) << "Slow.ka2 beside the test build of main";
    }
    void WaitUntil(const std::function<bool()>& done) {
        while (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    platform::MessageRecorder boxes;
    CMainApp app{kHostProgram, nullptr};
    DialogWindow window;
};

TEST_F(WorkerSlotTest, AStopRightAfterTheStartReachesTheRun) {
    // Many times, so the stop lands before, during and after the worker's
    // first steps; the slow painter holds 20 s unless the stop reaches it.
    for (int i = 0; i < 20; ++i) {
        SlowRun run(app, window, "Hold=20000");
        app.StartPainterRun(run.param, CMainApp::WorkerEnd::kMain);
        app.Worker().Stop();
        EXPECT_TRUE(app.Worker().Idle());
        EXPECT_EQ(run.Outcome(), 0) << "run " << i;
    }
    EXPECT_EQ(window.started, window.ended);
    EXPECT_EQ(window.EndWords(), std::vector<std::intptr_t>(20, 2)) << "each run ended as stopped";
}

TEST_F(WorkerSlotTest, AStopInTheMiddleOfTheRunReachesIt) {
    SlowRun run(app, window, "Hold=20000");
    app.StartPainterRun(run.param, CMainApp::WorkerEnd::kMain);
    WaitUntil([&] { return window.started == 1; });
    app.Worker().Stop();
    EXPECT_EQ(window.ended, 1);
    EXPECT_EQ(run.Outcome(), 0);
    EXPECT_EQ(window.EndWords(), std::vector<std::intptr_t>{2});
}

TEST_F(WorkerSlotTest, AStopAfterTheEndDoesNotReachTheNextRun) {
    SlowRun first(app, window, "Hold=0");
    app.StartPainterRun(first.param, CMainApp::WorkerEnd::kMain);
    WaitUntil([&] { return app.Worker().Idle(); });
    app.Worker().Stop();  // nothing runs: returns after its short settle
    EXPECT_EQ(first.Outcome(), 1);

    SlowRun second(app, window, "Hold=50");
    app.StartPainterRun(second.param, CMainApp::WorkerEnd::kMain);
    WaitUntil([&] { return app.Worker().Idle(); });
    EXPECT_EQ(second.Outcome(), 1) << "the starter cleared the earlier stop";
    EXPECT_EQ(window.EndWords(), (std::vector<std::intptr_t>{1, 1}));
}

TEST_F(WorkerSlotTest, TwoStartersTakeTurnsWithOneWorker) {
    DialogWindow other;
    std::vector<std::unique_ptr<SlowRun>> runs;
    for (int i = 0; i < 12; ++i) {
        DialogWindow& starter = i % 2 ? other : window;
        runs.push_back(std::make_unique<SlowRun>(app, starter, "Hold=20000"));
        // Each start stops the other dialog's run first.
        app.StartPainterRun(runs.back()->param, i % 2 ? CMainApp::WorkerEnd::kAdjust : CMainApp::WorkerEnd::kMain);
        WaitUntil([&] { return starter.started == i / 2 + 1; });
    }
    app.Worker().Stop();
    EXPECT_EQ(gMostRunning, 1) << "one run at a time, whichever dialog started it";
    EXPECT_EQ(gRunning, 0);
    for (auto& run : runs) EXPECT_EQ(run->Outcome(), 0);
    EXPECT_EQ(window.EndWords(), std::vector<std::intptr_t>(6, 2));
    EXPECT_EQ(other.EndWords(), std::vector<std::intptr_t>(6, 2)) << "the adjust dialog's runs end as stopped too";
}

TEST_F(WorkerSlotTest, LoadingAnotherPainterStopsTheRunBeforeItsModuleGoes) {
    SlowRun run(app, window, "Hold=20000");
    app.StartPainterRun(run.param, CMainApp::WorkerEnd::kMain);
    WaitUntil([&] { return window.started == 1; });
    // Slow.ka2 is freed here; the run inside it must have ended first.
    EXPECT_EQ(app.LoadPainter(kGhost), 0);
    EXPECT_TRUE(app.Worker().Idle());
    EXPECT_EQ(window.ended, 1);
    EXPECT_EQ(run.Outcome(), 0);
}

TEST_F(WorkerSlotTest, AChooserCardPostsItsEndOnlyWhenNotStopped) {
    SlowRun stopped(app, window, "Hold=20000");
    app.StartPainterRun(stopped.param, CMainApp::WorkerEnd::kCard);
    WaitUntil([&] { return window.started == 1; });
    app.Worker().Stop();
    EXPECT_TRUE(window.EndWords().empty());
    SlowRun finished(app, window, "Hold=0");
    app.StartPainterRun(finished.param, CMainApp::WorkerEnd::kCard);
    WaitUntil([&] { return app.Worker().Idle(); });
    EXPECT_EQ(window.EndWords(), std::vector<std::intptr_t>{CMainApp::kRunPainted});
}

}  // namespace
}  // namespace canvora::host
