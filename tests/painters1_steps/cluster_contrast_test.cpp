// The cluster contrast pass and step: the threshold over Touch and dpi (held
// to what the pass takes), the last column, uniform pictures and refusals.
#include <gtest/gtest.h>

#include <array>

#include "painters1/common/cluster_contrast.h"
#include "tests/painters1_steps/step_probe.h"

namespace canvora::painters1 {
namespace {

using imaging::testing::NewPicture;
using imaging::testing::PixelBytes;
using testing::FillPlane;
using testing::ProbeCall;
using testing::StepProbe;

TEST(ClusterContrast, TheThresholdFollowsTouchAndDpi) {
    struct Case {
        const char* name;
        const ClusterRecipe& recipe;
        int touch, dpi, k;
    } cases[] = {
        {"Jembre at 72 dpi: 20 x 72 / 50", kJembreCluster, 50, 72, 28},
        {"Jembre at Touch 100 and 400 dpi: 320 held to 255", kJembreCluster, 100, 400, 255},
        {"Fendal at 50 dpi", kFendalCluster, 50, 50, 20},
        {"dpi above 400 counts as 400", kUlvaneCluster, 50, 1000, 160},
        {"dpi 0 counts as 1", kFendalCluster, 50, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ClusterThreshold(c.recipe, c.touch, c.dpi), c.k) << c.name;
}

struct Pictures {
    std::unique_ptr<Image> canvas, work, focus;
    template <typename Paint>
    Pictures(int w, int h, Paint paint, int level) {
        canvas = NewPicture(w, h, 24, paint);
        work = NewPicture(w, h, 24, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 0; });
        focus = NewPicture(w, h, 8, [level](int, int, std::uint8_t* p) { *p = std::uint8_t(level); });
    }
};

TEST(ClusterContrast, RefusesWhatItCannotRunAndLeavesThePicture) {
    Pictures p(12, 10, [](int x, int y, std::uint8_t* q) { q[0] = q[1] = q[2] = std::uint8_t(x * 20 + y); }, 255);
    std::array<std::uint8_t, 256> runs, contrast{};
    runs.fill(16);
    const auto before = PixelBytes(*p.canvas);
    EXPECT_EQ(ClusterContrast(p.canvas.get(), p.work.get(), p.focus.get(), runs.data(), contrast.data(), 256), 0);
    runs[255] = 51;
    EXPECT_EQ(ClusterContrast(p.canvas.get(), p.work.get(), p.focus.get(), runs.data(), contrast.data(), 20), 0);
    EXPECT_EQ(ClusterContrast(p.canvas.get(), p.work.get(), nullptr, runs.data(), contrast.data(), 20), 0);
    EXPECT_EQ(PixelBytes(*p.canvas), before);
    runs[255] = 16;
    EXPECT_EQ(ClusterContrast(p.canvas.get(), p.work.get(), p.focus.get(), runs.data(), contrast.data(), 255), 1);
}

// Every spread of a uniform picture is 0 and C[0] adds nothing.
TEST(ClusterContrast, AUniformPictureStaysUniform) {
    Pictures p(20, 14, [](int, int, std::uint8_t* q) { q[0] = 70, q[1] = 130, q[2] = 210; }, 255);
    std::array<std::uint8_t, 256> runs, contrast;
    runs.fill(4);
    contrast.fill(0);
    for (int i = 1; i < 256; ++i) contrast[static_cast<std::size_t>(i)] = std::uint8_t(i / 2);
    const auto before = PixelBytes(*p.canvas);
    ASSERT_EQ(ClusterContrast(p.canvas.get(), p.work.get(), p.focus.get(), runs.data(), contrast.data(), 0), 1);
    EXPECT_EQ(PixelBytes(*p.canvas), before);
}

// A pixel of the last column has a one-sample run along +x (spread 0), which
// is tried first and wins: it keeps its own colour (no push with C zero),
// while the pixels before it take their runs' means.
TEST(ClusterContrast, TheLastColumnKeepsItsOwnColour) {
    Pictures p(10, 8, [](int x, int, std::uint8_t* q) { q[0] = q[1] = q[2] = std::uint8_t(x % 2 ? 100 : 110); }, 255);
    std::array<std::uint8_t, 256> runs, contrast{};
    runs.fill(16);
    const auto before = PixelBytes(*p.canvas);
    ASSERT_EQ(ClusterContrast(p.canvas.get(), p.work.get(), p.focus.get(), runs.data(), contrast.data(), 0), 1);
    const auto after = PixelBytes(*p.canvas);
    for (int y = 0; y < 8; ++y) {
        const std::size_t last = (static_cast<std::size_t>(y) * 10 + 9) * 3;
        EXPECT_EQ(after[last], before[last]) << y;
    }
}

// Jembre at Touch 100 and 400 dpi: k held to 255, the pass runs on the
// pixels of focus above 199 only, and the step succeeds.
TEST(ClusterContrast, JembreRunsAt400DpiAndTouchesOnlyTheFocus) {
    StepProbe probe;
    std::vector<std::uint8_t> before;
    probe.step = [&](StepProbe& p, int t) {
        engine1::PaintContext1& c = p.Context();
        c.dpi = 400;
        FillPlane(c.focusPlane, [](int x, int) { return x < 20 ? 255 : 199; });
        before = PixelBytes(*c.canvas);
        return ClusterContrastStep(p, t, kJembreCluster);
    };
    ProbeCall call("Touch=100", 40, 32, [](int x, int y, std::uint8_t* q) {
        q[0] = std::uint8_t((x * 37 + y * 11) % 200), q[1] = std::uint8_t((x * 13 + y * 29) % 180), q[2] = 90;
    });
    ASSERT_EQ(probe.Exe(&call.param), 1);
    EXPECT_EQ(probe.result, 1);
    bool changedInFocus = false, keptOutside = true;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 40; ++x)
            for (int k = 0; k < 3; ++k) {
                const std::size_t i = (static_cast<std::size_t>(y) * 40 + static_cast<std::size_t>(x)) * 3 + static_cast<std::size_t>(k);
                if (x < 20) changedInFocus = changedInFocus || probe.canvas[i] != before[i];
                else keptOutside = keptOutside && probe.canvas[i] == before[i];
            }
    EXPECT_TRUE(changedInFocus);
    EXPECT_TRUE(keptOutside);
}

// The step answers as the pass does: without a focus plane of the canvas size
// it fails and leaves the picture.
TEST(ClusterContrast, TheStepFailsWhenThePassRefuses) {
    const auto small = NewPicture(8, 8, 8, [](int, int, std::uint8_t* q) { *q = 255; });
    for (const bool missing : {true, false}) {
        StepProbe probe;
        std::vector<std::uint8_t> before;
        probe.step = [&](StepProbe& p, int t) {
            engine1::PaintContext1& c = p.Context();
            Image* focus = c.focusPlane;
            c.focusPlane = missing ? nullptr : small.get();
            before = PixelBytes(*c.canvas);
            const int result = ClusterContrastStep(p, t, kJembreCluster);
            c.focusPlane = focus;
            return result;
        };
        ProbeCall call("Touch=50", 40, 32, [](int x, int y, std::uint8_t* q) { q[0] = q[1] = q[2] = std::uint8_t(x * 5 + y); });
        probe.Exe(&call.param);
        EXPECT_EQ(probe.result, 0) << missing;
        EXPECT_EQ(probe.canvas.empty() ? before : probe.canvas, before) << missing;
    }
}

}  // namespace
}  // namespace canvora::painters1
