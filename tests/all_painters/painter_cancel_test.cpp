// Every painter module stops cleanly wherever its caller cancels: at the
// first progress report of each step (and before the first) the run ends with 0, the caller's
// picture is as it was, no box is shown, and the next run of the same module
// paints exactly what a run that was never cancelled paints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/all_painters/painter_rows.h"

namespace {

using namespace all_painters;

class PainterCancel : public testing::TestWithParam<PainterRow> {};

TEST_P(PainterCancel, StopsAtEveryStepAndLeavesThePictureAsItWas) {
    const PainterRow& row = GetParam();
    canvora::tests::LoadedPainter painter(row.path);
    ASSERT_TRUE(painter.Ready());
    const EntryFn entry = painter.entry;

    // An unfinished painter's whole run is the run up to its step not built yet.
    const FixedRun whole = PaintFixed(entry, row.skill, SIZE_MAX);
    ASSERT_EQ(whole.outcome, row.finished ? 1 : 0);
    ASSERT_FALSE(whole.percents.empty());

    // The first report of every step: the run repeats a step's last report
    // once the step has returned, so a step begins after each repeat.
    std::vector<std::size_t> cancelPoints{0};
    // The last report, after the picture is copied, ends a finished run.
    for (std::size_t i = 1; i + 2 < whole.percents.size(); ++i)
        if (whole.percents[i] == whole.percents[i - 1]) cancelPoints.push_back(i + 1);
    for (std::size_t at : cancelPoints) {
        const FixedRun cancelled = PaintFixed(entry, row.skill, at);
        EXPECT_EQ(cancelled.outcome, 0) << "cancelled at report " << at << " (" << whole.percents[at] << "%)";
        EXPECT_EQ(cancelled.after, cancelled.before) << "cancelled at report " << at << ": the picture changed";
        EXPECT_EQ(cancelled.percents.back(), 100) << "the final report follows a cancel";
    }
    const FixedRun early = PaintFixed(entry, row.skill, SIZE_MAX, true);
    EXPECT_EQ(early.outcome, 0) << "a cancel word set before the call";
    EXPECT_EQ(early.after, early.before);

    for (const auto& box : painter.boxes.Messages())
        if (row.finished || !IsStepNotBuilt(box)) ADD_FAILURE() << "box \"" << box.caption << "\": " << box.text;
    const FixedRun again = PaintFixed(entry, row.skill, SIZE_MAX);
    EXPECT_EQ(again.outcome, whole.outcome);
    EXPECT_EQ(again.after, whole.after) << "a run after the cancelled ones paints as the first did";
}

INSTANTIATE_TEST_SUITE_P(Rows, PainterCancel, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<PainterRow>& info) {
                             return std::string(info.param.name) + "_ka" + std::to_string(info.param.skill);
                         });

}  // namespace
