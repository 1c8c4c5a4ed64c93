// The profile painters' focus steps with their shipped profiles: the focus
// plane and points they leave on a red disc over grey, with and without a
// user's focus, and Brisa and Zolan going on after an analysis that fails.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine1/analysis/tests/user_spot.h"
#include "painters1/common/focus_keys.h"
#include "painters1/common/focus_steps.h"
#include "tests/painters1_steps/step_probe.h"

namespace canvora::painters1 {
namespace {

using testing::FillPlane;
using testing::ProbeCall;
using testing::StepProbe;

constexpr int kWidth = 96, kHeight = 64;
// The disc, in stored rows, off the centre.
constexpr int kDiscX = 62, kDiscY = 26, kDiscRadius = 14;

auto RedDisc() {
    return [](int x, int y, std::uint8_t* p) {
        const bool disc = std::hypot(x - kDiscX, y - kDiscY) < kDiscRadius;
        p[0] = disc ? 30 : 128, p[1] = disc ? 30 : 128, p[2] = disc ? 220 : 128;
    };
}

int FocusAt(const std::vector<std::uint8_t>& plane, int x, int y) {
    return plane[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
}
// Mean focus of the pixels where inside(x, y) holds.
double MeanFocus(const std::vector<std::uint8_t>& plane, const std::function<bool(int, int)>& inside) {
    double sum = 0, n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (inside(x, y)) sum += FocusAt(plane, x, y), ++n;
    return n ? sum / n : 0;
}
bool InDisc(int x, int y) { return std::hypot(x - kDiscX, y - kDiscY) < kDiscRadius - 4; }
bool OnBorder(int x, int y) { return x < 4 || y < 4 || x >= kWidth - 4 || y >= kHeight - 4; }

// The disc comes out in focus and the grey around it not; the first focus
// point lies on the disc, or with a user's spot at the spot, at full level.
TEST(FocusStep, TheDiscIsInFocusAndTheFirstPointOnItOrOnTheUsersSpot) {
    struct Case {
        const char* painter;
        const engine::RecordKeys<FocusShape>& keys;
        bool centredBonus;
        bool userSpot;
    } cases[] = {
        {"Simmo", kFocusShape, false, false},
        {"Brisa", kFocusShapeEllipse, true, false},
        {"Zolan", kFocusShapeEllipse, true, false},
        {"Simmo", kFocusShape, false, true},
        {"Zolan", kFocusShapeEllipse, true, true},
    };
    constexpr int kSpotX = 16, kSpotY = 50;
    for (const Case& c : cases) {
        const std::string name = std::string(c.painter) + (c.userSpot ? " with a user's spot" : "");
        StepProbe probe(c.painter);
        engine1::FocusPoints points;
        probe.prepare = [&](engine1::PaintContext1& context) {
            if (!c.userSpot) return;
            context.userFocus[0] = engine1::UserSpot(kSpotX, kSpotY, 16, 1.0);
            context.userFocusCount = 1;
        };
        probe.step = [&](StepProbe& p, int t) { return AnalysedFocus(p, points, c.keys, c.centredBonus, t); };
        ProbeCall call("Focus=50,Deform=50", kWidth, kHeight, RedDisc());
        ASSERT_EQ(probe.Exe(&call.param), 1) << name;
        EXPECT_EQ(probe.result, 1) << name;
        EXPECT_EQ(probe.percentAfter, 90) << name;

        const double disc = MeanFocus(probe.focus, InDisc), border = MeanFocus(probe.focus, OnBorder);
        EXPECT_GT(disc, 180) << name;
        EXPECT_GT(disc, border + 100) << name;
        ASSERT_GE(points.count, 1) << name;
        if (c.userSpot) {
            EXPECT_EQ(points.count, 1) << name;
            EXPECT_EQ(points.x[0], kSpotX) << name;
            EXPECT_EQ(points.y[0], kSpotY) << name;
            EXPECT_EQ(points.level[0], 255) << name;
            EXPECT_GT(FocusAt(probe.focus, kSpotX, kSpotY), border + 60) << name << ": the spot is raised";
        } else {
            EXPECT_LT(std::hypot(points.x[0] - kDiscX, points.y[0] - kDiscY), kDiscRadius) << name;
        }
    }
}

// Harlix's map from the low-colour labels: the disc again, in focus.
TEST(FocusStep, HarlixMapsTheDiscFromItsLabels) {
    StepProbe probe("Harlix");
    probe.step = [](StepProbe& p, int t) {
        if (!p.Low(50)) return -1;
        return MappedFocus(p, kFocusShapePasses, t);
    };
    ProbeCall call("Focus=50", kWidth, kHeight, RedDisc());
    ASSERT_EQ(probe.Exe(&call.param), 1);
    EXPECT_EQ(probe.result, 1);
    EXPECT_EQ(probe.percentAfter, 90);
    EXPECT_GT(MeanFocus(probe.focus, InDisc), MeanFocus(probe.focus, OnBorder) + 100);
}

// An analysis that cannot spread its values (here an empty range, which the
// sliders never give) ends Simmo's run; Brisa and Zolan go on with nothing in
// focus but their centred bonus, whatever the plane held before the step.
TEST(FocusStep, AfterAFailedAnalysisBrisaAndZolanGoOnWithOnlyTheBonus) {
    struct Case {
        const char* painter;
        const engine::RecordKeys<FocusShape>& keys;
        bool centredBonus;
    } cases[] = {{"Simmo", kFocusShape, false}, {"Brisa", kFocusShapeEllipse, true}, {"Zolan", kFocusShapeEllipse, true}};
    const FocusRange empty{200, 100, 255};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> planes[2];
        for (const int held : {0, 200}) {
            StepProbe probe(c.painter);
            engine1::FocusPoints points;
            probe.prepare = [held](engine1::PaintContext1& context) {
                FillPlane(context.focusPlane, [held](int, int) { return held; });
            };
            probe.step = [&](StepProbe& p, int t) { return AnalysedFocusIn(p, points, c.keys, c.centredBonus, empty, t); };
            ProbeCall call("Focus=50,Deform=50", kWidth, kHeight, RedDisc());
            probe.Exe(&call.param);
            if (!c.centredBonus) {
                EXPECT_EQ(probe.result, 0) << c.painter;
                break;
            }
            EXPECT_EQ(probe.result, 1) << c.painter;
            EXPECT_EQ(probe.percentAfter, 90) << c.painter;
            planes[held ? 1 : 0] = probe.focus;
        }
        if (!c.centredBonus) continue;
        EXPECT_EQ(planes[1], planes[0]) << c.painter << ": the step never reads what the plane held";
        const std::vector<std::uint8_t>& plane = planes[0];
        const int centre = FocusAt(plane, kWidth / 2, kHeight / 2);
        EXPECT_GT(centre, 30) << c.painter << ": the bonus at the centre";
        EXPECT_LE(MeanFocus(plane, OnBorder), 5) << c.painter << ": nothing toward the edges";
        EXPECT_LE(MeanFocus(plane, InDisc), centre) << c.painter << ": the disc is not found";
    }
}

}  // namespace
}  // namespace canvora::painters1
