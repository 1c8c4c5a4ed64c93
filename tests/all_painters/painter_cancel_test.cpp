// Every painter module stops cleanly wherever its caller cancels: at the
// first progress report of each step (and before the first) the run ends with 0, the caller's
// picture is as it was, no box is shown, and the next run of the same module
// paints exactly what a run that was never cancelled paints.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/loaded_module.h"
#include "platform/message_recorder.h"
#include "tests/all_painters/painter_rows.h"

namespace {

using namespace all_painters;

// A host window that sets the cancel word at one chosen report.
struct CancellingWindow {
    std::vector<std::intptr_t> percents;
    int* cancel = nullptr;
    std::size_t cancelAt = SIZE_MAX;  // index of the report that cancels
    canvora::platform::WindowEndpoint endpoint{this, &Send, &Post};
    static std::intptr_t Send(void* self, std::uint32_t, std::uintptr_t, std::intptr_t l) {
        auto* w = static_cast<CancellingWindow*>(self);
        if (w->percents.size() == w->cancelAt) std::atomic_ref<int>(*w->cancel).store(1);
        w->percents.push_back(l);
        return 0;
    }
    static int Post(void* self, std::uint32_t m, std::uintptr_t wp, std::intptr_t l) {
        return static_cast<int>(Send(self, m, wp, l));
    }
};

struct Outcome {
    int outcome = -1;
    std::vector<std::uint8_t> before, after;
    std::vector<std::intptr_t> percents;
};

Outcome Paint(EntryFn entry, int skill, std::size_t cancelAt, bool cancelledBefore = false) {
    Image image(VMEM_VIRTUAL);
    DrawPicture(image);
    Outcome run;
    run.before = PixelsOf(image);
    int cancel = cancelledBefore ? 1 : 0;
    CancellingWindow window;
    window.cancel = &cancel;
    window.cancelAt = cancelAt;
    const std::string script = ScriptFor(skill);
    KaParam param = ParamFor(image, script, &cancel, &window.endpoint);
    run.outcome = entry(&param);
    run.after = PixelsOf(image);
    run.percents = window.percents;
    return run;
}

class PainterCancel : public testing::TestWithParam<PainterRow> {};

TEST_P(PainterCancel, StopsAtEveryStepAndLeavesThePictureAsItWas) {
    const PainterRow& row = GetParam();
    canvora::platform::MessageRecorder boxes;
    canvora::platform::LoadedModule module(row.path);
    ASSERT_TRUE(module.IsOpen()) << module.Error();
    const auto entry = module.Function<EntryFn>("Entry");
    ASSERT_NE(entry, nullptr);

    const Outcome whole = Paint(entry, row.skill, SIZE_MAX);
    ASSERT_EQ(whole.outcome, 1);
    ASSERT_FALSE(whole.percents.empty());

    // The first report of every step: the run repeats a step's last report
    // once the step has returned, so a step begins after each repeat.
    std::vector<std::size_t> cancelPoints{0};
    // The last report, after the picture is copied, ends a finished run.
    for (std::size_t i = 1; i + 2 < whole.percents.size(); ++i)
        if (whole.percents[i] == whole.percents[i - 1]) cancelPoints.push_back(i + 1);
    for (std::size_t at : cancelPoints) {
        const Outcome cancelled = Paint(entry, row.skill, at);
        EXPECT_EQ(cancelled.outcome, 0) << "cancelled at report " << at << " (" << whole.percents[at] << "%)";
        EXPECT_EQ(cancelled.after, cancelled.before) << "cancelled at report " << at << ": the picture changed";
        EXPECT_EQ(cancelled.percents.back(), 100) << "the final report follows a cancel";
    }
    const Outcome early = Paint(entry, row.skill, SIZE_MAX, true);
    EXPECT_EQ(early.outcome, 0) << "a cancel word set before the call";
    EXPECT_EQ(early.after, early.before);

    for (const auto& box : boxes.Messages()) ADD_FAILURE() << "box \"" << box.caption << "\": " << box.text;
    const Outcome again = Paint(entry, row.skill, SIZE_MAX);
    EXPECT_EQ(again.outcome, 1);
    EXPECT_EQ(again.after, whole.after) << "a run after the cancelled ones paints as the first did";
}

INSTANTIATE_TEST_SUITE_P(Rows, PainterCancel, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<PainterRow>& info) {
                             return std::string(info.param.name) + "_ka" + std::to_string(info.param.skill);
                         });

}  // namespace
