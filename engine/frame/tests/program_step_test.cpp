// The program runner both painter generations share: the step counter
// around a row, and the loop of steps with a report after each.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/frame/program_step.h"

namespace {

// A row that raises leaves the counter at its step, so the box names it; a
// row that returns advances it whatever it returned.
TEST(ProgramRow, TheCounterStaysAtARaisingRowAndAdvancesPastOthers) {
    const int rows[] = {1, 0, -1};  // go on, stop, raise
    auto run = [](int row) {
        if (row < 0) throw std::runtime_error("raised");
        return row;
    };
    int counter = 0;
    EXPECT_EQ(canvora::engine::RunProgramRow<int>(rows, counter, run), 1);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(canvora::engine::RunProgramRow<int>(rows, counter, run), 0);
    EXPECT_EQ(counter, 2);
    EXPECT_THROW(canvora::engine::RunProgramRow<int>(rows, counter, run), std::runtime_error);
    EXPECT_EQ(counter, 2);

    int steps = 0;
    EXPECT_EQ(canvora::engine::RunSteps(5, [&] { return ++steps < 3; }, [] { return 1; }), 0);
    EXPECT_EQ(steps, 3) << "the first step that stops ends the loop";
    steps = 0;
    int reports = 0;
    EXPECT_EQ(canvora::engine::RunSteps(5, [&] { return ++steps; }, [&] { return ++reports < 2; }), 0);
    EXPECT_EQ(steps, 2) << "a report that finds a cancel ends the loop";
    EXPECT_EQ(canvora::engine::RunSteps(0, [] { return 0; }, [] { return 0; }), 1) << "no steps: done";
}

}  // namespace
