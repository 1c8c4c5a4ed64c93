// The Form families: the Deform 0 skip, Dravet's shear, the random mesh that
// stands still where in focus and moves by a fraction elsewhere.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine1/form/form_mesh.h"
#include "engine1/form/tests/form_mesh_fixture.h"
#include "painters1/common/form_step.h"
#include "platform/message_recorder.h"
#include "support/debug_message.h"
#include "tests/painters1_steps/step_probe.h"

namespace canvora::painters1 {
namespace {

using engine1::FormMesh;
using engine1::testing::MeshCanvas;
using testing::ProbeCall;
using testing::StepProbe;

auto Picture() {
    return [](int x, int y, std::uint8_t* p) {
        p[0] = std::uint8_t(x * 4), p[1] = std::uint8_t(y * 5), p[2] = std::uint8_t((x * y) % 251);
    };
}

// Deform 0: every painter with the skip rule returns 1 and leaves the
// pictures and the percent; Simmo and Harlix still run.
TEST(FormStep, DeformZeroSkipsAllButSimmoAndHarlix) {
    struct Case {
        const char* name;
        const FormRecipe& recipe;
        bool runs;
    } cases[] = {{"Brisa", kBrisaForm, false},   {"Zolan", kZolanForm, false},   {"Ornaly", kOrnalyForm, false},
                 {"Corvic", kCorvicForm, false}, {"Wyrest", kWyrestForm, false}, {"Quenby", kQuenbyForm, false},
                 {"Dravet", kDravetForm, false}, {"Simmo", kSimmoForm, true},    {"Harlix", kHarlixForm, true}};
    for (const Case& c : cases) {
        const char* profile = c.recipe.keys == &kSimmoFormKeys    ? "SimmoProbe"
                              : c.recipe.keys == &kHarlixFormKeys ? "HarlixProbe"
                                                                  : "StepProbe";
        StepProbe probe(profile);
        engine1::FocusPoints points;
        points.count = 1, points.x[0] = 10, points.y[0] = 10, points.level[0] = 255;
        std::vector<std::uint8_t> before;
        probe.step = [&](StepProbe& p, int t) {
            before = imaging::testing::PixelBytes(*p.Context().canvas);
            return FormStep(p, t, c.recipe, &points);
        };
        ProbeCall call("ImageID=3,Deform=0", 48, 40, Picture());
        ASSERT_EQ(probe.Exe(&call.param), 1) << c.name;
        EXPECT_EQ(probe.result, 1) << c.name;
        EXPECT_EQ(probe.percentAfter != probe.percentBefore, c.runs) << c.name;
        if (!c.runs) {
            EXPECT_EQ(probe.canvas, before) << c.name;
        }
    }
}

// The shipped zooms reach past the limits: Zolan's 1 at Deform 10 is raised
// to 1.5, Brisa's 0 at Deform 100 to 0.1 and its 0.9+ below 10 lowered to 0.9.
TEST(FormStep, ZoomIsLimitedAfterTheSlider) {
    EXPECT_EQ(LimitedZoom(kZolanForm, 1), 1.5);
    EXPECT_EQ(LimitedZoom(kBrisaForm, 0), 0.1);
    EXPECT_EQ(LimitedZoom(kBrisaForm, 0.975), 0.9);
    EXPECT_EQ(LimitedZoom(kSimmoForm, 12.5), 12.5);
}

// Dravet at Deform 50 on 1000 x 600: the first and last rows slide 12 pixels
// in opposite directions, the middle row stays.
TEST(FormStep, DravetShearsTwelvePixelsOn1000By600) {
    EXPECT_EQ(ShearShift(kDravetForm, 50, 1000, 600), -12);
    EXPECT_EQ(ShearShift(kDravetForm, 0, 1000, 600), -(600 / 90));
    EXPECT_EQ(ShearShift(kDravetForm, 100, 1000, 600), -(600 / 20));
    MeshCanvas m(1000, 600, [](int, int, int) { return 0; });
    FormMesh mesh(&m.context, 1.0);
    ASSERT_TRUE(mesh.Valid());
    const std::vector<double> x0(mesh.NodeX(), mesh.NodeX() + (mesh.CellsX() + 1) * (mesh.CellsY() + 1));
    ASSERT_EQ(Shear(mesh, 1.0, -12), 1);
    const int j = mesh.CellsX() / 2, across = mesh.CellsX() + 1;
    EXPECT_NEAR(mesh.NodeX()[j] - x0[static_cast<std::size_t>(j)], -12, 1e-9);
    const std::size_t last = static_cast<std::size_t>(mesh.CellsY()) * across + j;
    EXPECT_NEAR(mesh.NodeX()[last] - x0[last], 12, 1e-9);
}

std::vector<double> NodesAfterRandom(int focus, const std::uint8_t* table) {
    MeshCanvas m(120, 90, [](int, int, int) { return 0; });
    m.context.ImageID = 77;
    auto plane = imaging::testing::NewPicture(120, 90, 8, [focus](int, int, std::uint8_t* p) { *p = std::uint8_t(focus); });
    FormMesh mesh(&m.context, 1.0);
    const std::size_t n = static_cast<std::size_t>((mesh.CellsX() + 1) * (mesh.CellsY() + 1));
    const std::vector<double> x(mesh.NodeX(), mesh.NodeX() + n), y(mesh.NodeY(), mesh.NodeY() + n);
    EXPECT_EQ(RandomByFocus(mesh, 1.0, 0.8, plane.get(), table), 1);
    std::vector<double> moves(n);
    for (std::size_t i = 0; i < n; ++i) moves[i] = std::hypot(mesh.NodeX()[i] - x[i], mesh.NodeY()[i] - y[i]);
    return moves;
}

// All in focus with 255 mapped to 255: no node moves. Half in focus moves by
// the fraction (255 - T) / 255: more than nothing, less than out of focus.
TEST(FormStep, RandomByFocusMovesLessWhereInFocus) {
    std::array<std::uint8_t, 256> identity;
    for (int i = 0; i < 256; ++i) identity[static_cast<std::size_t>(i)] = std::uint8_t(i);
    const std::vector<double> still = NodesAfterRandom(255, identity.data());
    const std::vector<double> half = NodesAfterRandom(128, identity.data());
    const std::vector<double> loose = NodesAfterRandom(0, identity.data());
    double sumHalf = 0, sumLoose = 0;
    for (std::size_t i = 0; i < still.size(); ++i) {
        EXPECT_EQ(still[i], 0) << i;
        sumHalf += half[i];
        sumLoose += loose[i];
    }
    EXPECT_GT(sumHalf, 0) << "a whole-number fraction would be 0 here";
    EXPECT_LT(sumHalf, sumLoose);
    EXPECT_EQ(NodesAfterRandom(0, identity.data()), loose) << "ImageID seeds the noise: the same nodes again";
}

// The random family in a run: the same ImageID paints the same bytes.
TEST(FormStep, RandomFormRepeatsItsBytes) {
    std::vector<std::uint8_t> first;
    for (int run = 0; run < 2; ++run) {
        StepProbe probe;
        probe.step = [](StepProbe& p, int t) { return FormStep(p, t, kWyrestForm); };
        ProbeCall call("ImageID=5,Deform=80", 64, 48, Picture());
        ASSERT_EQ(probe.Exe(&call.param), 1);
        if (run == 0) first = probe.canvas;
        else EXPECT_EQ(probe.canvas, first);
    }
}

// The step answers as its engine calls do: a canvas under 2 pixels gives no
// mesh (the frame itself never makes one under 32, so the size is set here),
// and a work image of another size refuses the warp; each family then fails
// rather than reporting a painting it did not make.
TEST(FormStep, FailsWhenTheMeshOrTheWarpRefuses) {
    struct Case {
        const char* name;
        const FormRecipe& recipe;
        int width, height;
        bool shrinkWork;
    } cases[] = {{"Zolan tiny", kZolanForm, 1, 40, false},     {"Ornaly tiny", kOrnalyForm, 40, 1, false},
                 {"Wyrest tiny", kWyrestForm, 1, 1, false},    {"Dravet tiny", kDravetForm, 1, 40, false},
                 {"Ornaly warp", kOrnalyForm, 0, 0, true},     {"Dravet warp", kDravetForm, 0, 0, true}};
    for (const Case& c : cases) {
        StepProbe probe;
        engine1::FocusPoints points;
        points.count = 1, points.x[0] = 0, points.y[0] = 0, points.level[0] = 255;
        const auto small = imaging::testing::NewPicture(8, 8, 24, [](int, int, std::uint8_t*) {});
        probe.step = [&](StepProbe& p, int t) {
            engine1::PaintContext1& context = p.Context();
            Image* work = context.work;
            const int width = context.canvasWidth, height = context.canvasHeight;
            if (c.shrinkWork) context.work = small.get();
            else context.canvasWidth = c.width, context.canvasHeight = c.height;
            const int result = FormStep(p, t, c.recipe, &points);
            context.work = work;
            context.canvasWidth = width, context.canvasHeight = height;
            return result;
        };
        ProbeCall call("ImageID=3,Deform=50", 48, 40, Picture());
        probe.Exe(&call.param);
        EXPECT_EQ(probe.result, 0) << c.name;
    }
}

// Simmo takes its mesh density from its profile unclamped: at 100 on the
// smallest canvas the frame makes (32 x 32) the mesh bounds its cells and the
// step still pulls the canvas toward its point and ends at its target.
TEST(FormStep, SimmoAtDensity100OnTheSmallestCanvas) {
    StepProbe probe("SimmoDense");
    engine1::FocusPoints points;
    points.count = 1, points.x[0] = 8, points.y[0] = 8, points.level[0] = 255;
    std::vector<std::uint8_t> before;
    probe.step = [&](StepProbe& p, int t) {
        before = imaging::testing::PixelBytes(*p.Context().canvas);
        EXPECT_EQ(p.Read(kSimmoFormKeys, 50).resolution, 100) << "the probe's profile is read";
        return FormStep(p, t, kSimmoForm, &points);
    };
    ProbeCall call("ImageID=3,Deform=50", 32, 32, Picture());
    ASSERT_EQ(probe.Exe(&call.param), 1);
    EXPECT_EQ(probe.result, 1);
    EXPECT_EQ(probe.percentAfter, 90);
    ASSERT_EQ(probe.canvas.size(), before.size());
    EXPECT_NE(probe.canvas, before);
}

// Wyrest sharpens the warped canvas through the work image: on pictures of
// 2 x 2 the mesh and the warps still work but the sharpening refuses, and
// the step fails with a debug line instead of reporting a sharpened canvas.
TEST(FormStep, WyrestFailsWhenItsSharpeningIsRefused) {
    support::SetDebugMessages(true);
    platform::MessageRecorder boxes;
    StepProbe probe;
    const auto tiny = [](int bits) { return imaging::testing::NewPicture(2, 2, bits, [](int, int, std::uint8_t* p) { *p = 9; }); };
    const auto canvas = tiny(24), work = tiny(24), labels = tiny(8), focus = tiny(8);
    probe.step = [&](StepProbe& p, int t) {
        engine1::PaintContext1& c = p.Context();
        const engine1::PaintContext1 kept = c;
        c.canvas = canvas.get(), c.work = work.get(), c.labelPlane = labels.get(), c.focusPlane = focus.get();
        c.canvasWidth = c.canvasHeight = 2;
        const int result = FormStep(p, t, kWyrestForm);
        c.canvas = kept.canvas, c.work = kept.work, c.labelPlane = kept.labelPlane, c.focusPlane = kept.focusPlane;
        c.canvasWidth = kept.canvasWidth, c.canvasHeight = kept.canvasHeight;
        return result;
    };
    ProbeCall call("ImageID=3,Deform=50", 48, 40, Picture());
    probe.Exe(&call.param);
    EXPECT_EQ(probe.result, 0);
    const auto messages = boxes.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "StepProbe: Form could not sharpen the warped canvas");
}

}  // namespace
}  // namespace canvora::painters1
