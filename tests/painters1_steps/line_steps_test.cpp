// The Lines and LinesFinish steps: a traced square is inked by the finish; a
// tracer that cannot bind the pictures ends the run instead of letting the
// painting finish without its lines.
#include <gtest/gtest.h>

#include <memory>

#include "engine1/trace/trace_drawer1.h"
#include "painters1/common/line_steps.h"
#include "tests/painters1_steps/step_probe.h"

namespace canvora::painters1 {
namespace {

using testing::ProbeCall;
using testing::StepProbe;

// A dark square on a light ground.
void Square(int x, int y, std::uint8_t* p) {
    const bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
    p[0] = p[1] = p[2] = static_cast<std::uint8_t>(inside ? 40 : 220);
}

struct LinesRun {
    StepProbe probe{"BrushProbe"};
    ProbeCall call{"Touch=50 Base=50", 64, 64, Square};
    std::unique_ptr<engine1::TraceDrawer1> tracer;
    int exe = 0;
    int tracedLines = -1;

    explicit LinesRun(bool bindable, bool cancelled = false) {
        probe.prepare = [bindable, cancelled](engine1::PaintContext1& c) {
            testing::FillPlane(c.focusPlane, [](int, int) { return 255; });
            // A focus plane of another size than the canvas: nothing to bind.
            if (!bindable) {
                ASSERT_TRUE(c.focusPlane->Create(8, 8, 8));
            }
            // The caller cancels after the last report before the Lines step.
            if (cancelled) *c.cancel = 1;
        };
        probe.step = [this](StepProbe& p, int target) {
            if (TraceLinesStep(p, tracer, target / 2, kCorvicLines) != 1) return 0;
            tracedLines = tracer->LineCount();
            return FinishLinesStep(p, tracer, target);
        };
        exe = probe.Exe(&call.param);
    }
};

TEST(LineSteps, TheFinishInksTheTracedSquare) {
    LinesRun run(true);
    ASSERT_EQ(run.probe.result, 1);
    int nearOutline = 0, elsewhere = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t before[3];
            Square(x, y, before);
            if (testing::At(run.probe.canvas, 64, x, y, 1) >= before[1]) continue;
            // Within seven pixels of the outline: the pen's width and the
            // corners the simplified line cuts.
            const bool near = x >= 9 && x < 55 && y >= 9 && y < 55 && !(x >= 23 && x < 41 && y >= 23 && y < 41);
            ++(near ? nearOutline : elsewhere);
        }
    EXPECT_GT(nearOutline, 32) << "the outline is inked";
    EXPECT_EQ(elsewhere, 0) << "and nothing else";
}

TEST(LineSteps, ACancelWhileTracingStopsTheStepAndCopiesNothing) {
    LinesRun run(true, true);
    ProbeCall untouched{"Touch=50 Base=50", 64, 64, Square};
    EXPECT_EQ(run.exe, 0);
    EXPECT_EQ(run.probe.result, 0) << "the step ends as a cancelled report ends it";
    EXPECT_FALSE(run.tracer) << "the tracer stopped inside and was dropped, not finished and kept";
    EXPECT_EQ(run.tracedLines, -1) << "no finish ran";
    EXPECT_TRUE(run.probe.canvas.empty()) << "no later step ran";
    EXPECT_EQ(imaging::testing::PixelBytes(run.call.image), imaging::testing::PixelBytes(untouched.image))
        << "the caller's picture is as it was";

    LinesRun plain(true);
    EXPECT_GT(plain.tracedLines, 0) << "without the cancel the same square is traced";
}

TEST(LineSteps, ATracerThatCannotBindEndsTheRun) {
    LinesRun run(false);
    EXPECT_NE(run.exe, 1);
    EXPECT_EQ(run.probe.result, -1) << "the step raised";
    EXPECT_TRUE(run.probe.canvas.empty()) << "no later step ran";
}

}  // namespace
}  // namespace canvora::painters1
