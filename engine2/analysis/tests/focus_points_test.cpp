// The automatic focus points: peaks of the focus map on a grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/planes/image_plane.h"
#include "engine2/analysis/tests/analysis_run.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

void Grey(int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 128; }

void FillMap(Image* map, const std::function<int(int, int)>& value) {
    const ImagePlane plane = PlaneOf(map);
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x) plane.Row(y)[x] = static_cast<std::uint8_t>(value(x, y));
}

// A smooth bump of height 250 around (cx, cy) over a floor of 10.
std::function<int(int, int)> Bump(int cx, int cy, double radius) {
    return [=](int x, int y) {
        const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return static_cast<int>(std::lround(10 + 240 * std::exp(-d2 / (2 * radius * radius))));
    };
}

int Strength(int maximum, int minFocus, int minStrength) {
    const int a = std::min(minFocus, 254);
    return (maximum - a) * (255 - minStrength) / (255 - a) + minStrength;
}

TEST(FocusPoints, NothingWithoutACountOrAGrid) {
    AnalysisRun run(64, 48, Grey);
    FillMap(run.abstract->FocusMap(), Bump(40, 30, 5));
    run.context.focusCount = 7;
    EXPECT_EQ(run.abstract->SearchFocusPoint(0, 8, 200, 100, 100), 0);
    EXPECT_EQ(run.abstract->SearchFocusPoint(3, 0, 200, 100, 100), 0);
    EXPECT_EQ(run.context.focusCount, 7) << "the context's points are left alone";
    EXPECT_STREQ(run.context.tag, "SearchFocusPoint / Abstract");
}

TEST(FocusPoints, APeakBecomesAPointOnItsStrongestPixel) {
    // Grids coarser and finer than the map; the finest are finer than the
    // map's height (cells without pixels) or than both its sides.
    for (int grid : {8, 12, 30, 60, 1000}) {
        AnalysisRun run(64, 48, Grey);
        FillMap(run.abstract->FocusMap(), Bump(41, 30, 6));
        EXPECT_EQ(run.abstract->SearchFocusPoint(4, grid, 200, 100, 100), 1) << grid;
        ASSERT_GE(run.context.focusCount, 1) << grid;
        // The strongest listed point sits on the blob, and every point on a strong pixel.
        const ImagePlane focus = PlaneOf(run.abstract->FocusMap());
        for (int i = 0; i < run.context.focusCount; ++i) {
            const int x = run.context.focusX[i], y = run.context.focusY[i];
            ASSERT_TRUE(x >= 0 && x < 64 && y >= 0 && y < 48) << grid;
            EXPECT_GE(focus.Row(y)[x], 220) << grid << " point " << i;
        }
        if (grid == 8) {
            // Cells of 8 x 6: the blob's middle (41, 30) lies in cell (5, 5).
            EXPECT_EQ(run.context.focusCount, 1);
            EXPECT_EQ(run.context.focusX[0], 41);
            EXPECT_EQ(run.context.focusY[0], 30);
            EXPECT_EQ(run.context.focusStrength[0], Strength(250, 200, 100));
        }
    }
}

TEST(FocusPoints, WithoutAQualifyingPeakOnePointGoesToTheStrongestCell) {
    AnalysisRun run(64, 48, Grey);
    // Everything below minFocus; the strongest cell holds a 120.
    FillMap(run.abstract->FocusMap(), [](int x, int y) { return x == 12 && y == 40 ? 120 : (x >= 8 && x < 16 && y >= 36 && y < 42 ? 90 : 20); });
    EXPECT_EQ(run.abstract->SearchFocusPoint(5, 8, 200, 100, 100), 1);
    ASSERT_EQ(run.context.focusCount, 1);
    EXPECT_EQ(run.context.focusX[0], 12);
    EXPECT_EQ(run.context.focusY[0], 40);
    EXPECT_EQ(run.context.focusStrength[0], std::clamp(Strength(120, 200, 100), 0, 255));
}

TEST(FocusPoints, NoMoreThanTheContextHolds) {
    // A field of over 300 peaks, far more than the 256 points of the context.
    AnalysisRun run(400, 400, Grey);
    FillMap(run.abstract->FocusMap(), [](int x, int y) {
        return static_cast<int>(127 + 120 * std::cos(x * 2 * M_PI / 30) * std::cos(y * 2 * M_PI / 30));
    });
    EXPECT_EQ(run.abstract->SearchFocusPoint(100000, 200, 200, 100, 100), 1);
    EXPECT_EQ(run.context.focusCount, kMaxFocusPoints);
    const ImagePlane focus = PlaneOf(run.abstract->FocusMap());
    for (int i = 0; i < run.context.focusCount; ++i) {
        const int x = run.context.focusX[i], y = run.context.focusY[i];
        ASSERT_TRUE(x >= 0 && x < 400 && y >= 0 && y < 400) << i;
        EXPECT_GE(focus.Row(y)[x], 200) << "point " << i << " on a peak";
    }
}

TEST(FocusPoints, BottomBelowHundredWeakensTheLowerPoints) {
    // Two equal bumps, one low (stored row 30) and one high (row 66).
    auto twoBumps = [](int x, int y) { return std::max(Bump(32, 30, 8)(x, y), Bump(96, 66, 8)(x, y)); };
    for (const int bottom : {50, 200}) {
        AnalysisRun run(128, 96, Grey);
        FillMap(run.abstract->FocusMap(), twoBumps);
        run.abstract->SearchFocusPoint(2, 32, 200, 60, bottom);
        ASSERT_EQ(run.context.focusCount, 2);
        const int lower = run.context.focusY[0] < run.context.focusY[1] ? 0 : 1;
        const ImagePlane focus = PlaneOf(run.abstract->FocusMap());
        auto before = [&](int i) { return Strength(focus.Row(run.context.focusY[i])[run.context.focusX[i]], 200, 60); };
        // The lowest point takes s x bottom / 100, the highest s x 100 / bottom, at least minStrength.
        EXPECT_EQ(run.context.focusStrength[lower], std::max(60, std::min(255, before(lower) * bottom / 100)));
        EXPECT_EQ(run.context.focusStrength[1 - lower], std::max(60, std::min(255, before(1 - lower) * 100 / bottom)));
        EXPECT_LT(run.context.focusY[lower], 48);
        EXPECT_GE(run.context.focusY[1 - lower], 48);
        if (bottom < 100) {
            EXPECT_LT(run.context.focusStrength[lower], run.context.focusStrength[1 - lower]);
        }
    }
}

}  // namespace
}  // namespace canvora::engine2
