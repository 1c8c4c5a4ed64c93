// The focus-point search under both generations' rules, and the differences
// each rule field makes.
#include "engine/analysis/focus_point_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "imaging/testing/test_pictures.h"

namespace canvora::engine {
namespace {

using imaging::testing::NewPicture;
using Values = std::function<int(int x, int y)>;

struct NamedRule {
    const char* name;
    FocusPeakRule rule;
};
const NamedRule kBothRules[] = {{"skill 1", kSkill1FocusPeaks}, {"skill 2", kSkill2FocusPeaks}};

std::unique_ptr<Image> Plane(int w, int h, const Values& values) {
    return NewPicture(w, h, 8, [&](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(values(x, y)); });
}

// A smooth bump of height 250 around (cx, cy) over a floor of 10.
Values Bump(int cx, int cy, double radius) {
    return [=](int x, int y) {
        const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return static_cast<int>(std::lround(10 + 240 * std::exp(-d2 / (2 * radius * radius))));
    };
}

int Strength(int maximum, int minFocus, int minStrength) {
    const int a = std::min(minFocus, 254);
    return std::clamp((maximum - a) * (255 - minStrength) / (255 - a) + minStrength, 0, 255);
}

std::vector<FocusPoint> Search(Image& plane, const FocusPeakRule& rule, const FocusPointRequest& request) {
    return SearchFocusPoints(PlaneOf(&plane), rule, request, plane.width, plane.height);
}

std::string Where(const std::vector<FocusPoint>& points) {
    std::string text;
    for (const FocusPoint& p : points) text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
    return text;
}

TEST(FocusPointSearch, ALonePeakLandsOnItsStrongestPixelUnderBothRules) {
    // Cells of 8 x 6: the bump's middle (41, 30) lies in cell (5, 5).
    const auto plane = Plane(64, 48, Bump(41, 30, 6));
    for (const NamedRule& r : kBothRules) {
        const std::vector<FocusPoint> points = Search(*plane, r.rule, {4, 8, 200, 100, 100});
        ASSERT_EQ(points.size(), 1u) << r.name;
        EXPECT_EQ(points[0].x, 41) << r.name;
        EXPECT_EQ(points[0].y, 30) << r.name;
        EXPECT_EQ(points[0].strength, Strength(250, 200, 100)) << r.name;

        // In an output of three times the size: the pixel's output corner plus half a pixel.
        const auto scaled = SearchFocusPoints(PlaneOf(plane.get()), r.rule, {4, 8, 200, 100, 100}, 192, 144);
        ASSERT_EQ(scaled.size(), 1u) << r.name;
        EXPECT_EQ(scaled[0].x, 1 + 41 * 3) << r.name;
        EXPECT_EQ(scaled[0].y, 1 + 30 * 3) << r.name;
    }
}

TEST(FocusPointSearch, RefusalsAndTheFallbackPointAreAlikeUnderBothRules) {
    // Everything below minFocus; the strongest cell holds a 120.
    const auto weak = Plane(64, 48, [](int x, int y) {
        return x == 12 && y == 40 ? 120 : (x >= 8 && x < 16 && y >= 36 && y < 42 ? 90 : 20);
    });
    const auto bump = Plane(64, 48, Bump(41, 30, 6));
    for (const NamedRule& r : kBothRules) {
        EXPECT_TRUE(Search(*bump, r.rule, {0, 8, 200, 100, 100}).empty()) << r.name;
        EXPECT_TRUE(Search(*bump, r.rule, {3, 0, 200, 100, 100}).empty()) << r.name;
        EXPECT_TRUE(SearchFocusPoints(ImagePlane{}, r.rule, {3, 8, 200, 100, 100}, 64, 48).empty()) << r.name;

        const std::vector<FocusPoint> fallback = Search(*weak, r.rule, {5, 8, 200, 100, 100});
        ASSERT_EQ(fallback.size(), 1u) << r.name;
        EXPECT_EQ(fallback[0].x, 12) << r.name;
        EXPECT_EQ(fallback[0].y, 40) << r.name;
        EXPECT_EQ(fallback[0].strength, Strength(120, 200, 100)) << r.name;

        // A grid finer than the longer side is cut to it.
        EXPECT_EQ(Where(Search(*bump, r.rule, {4, 1000, 200, 100, 100})), Where(Search(*bump, r.rule, {4, 64, 200, 100, 100})))
            << r.name;
    }
}

TEST(FocusPointSearch, ManyPeaksAreRankedAndCutToTheCountUnderBothRules) {
    // A field of peaks every 30 pixels; their strength falls to the right.
    const auto field = Plane(240, 240, [](int x, int y) {
        const double wave = std::cos(x * 2 * M_PI / 30) * std::cos(y * 2 * M_PI / 30);
        return static_cast<int>(127 + (120 - x / 4) * wave);
    });
    for (const NamedRule& r : kBothRules) {
        const std::vector<FocusPoint> all = Search(*field, r.rule, {1000, 48, 180, 60, 100});
        const std::vector<FocusPoint> three = Search(*field, r.rule, {3, 48, 180, 60, 100});
        ASSERT_GT(all.size(), 3u) << r.name;
        ASSERT_EQ(three.size(), 3u) << r.name;
        const auto plane = PlaneOf(field.get());
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_GE(plane.Row(all[i].y)[all[i].x], 180) << r.name << " point " << i << " on a peak";
            if (i < 3) {
                EXPECT_EQ(three[i].x, all[i].x) << r.name << " the first three of the full list";
                EXPECT_EQ(three[i].y, all[i].y) << r.name;
            }
        }
        EXPECT_LT(all[0].x, 60) << r.name << " the strongest peaks stand on the left";
    }
}

TEST(FocusPointSearch, BottomBelowHundredWeakensTheLowerPointsUnderBothRules) {
    const auto plane =
        Plane(128, 96, [](int x, int y) { return std::max(Bump(32, 30, 8)(x, y), Bump(96, 66, 8)(x, y)); });
    for (const NamedRule& r : kBothRules) {
        for (const int bottom : {50, 200}) {
            const std::vector<FocusPoint> points = Search(*plane, r.rule, {2, 32, 200, 60, bottom});
            ASSERT_EQ(points.size(), 2u) << r.name;
            const int lower = points[0].y < points[1].y ? 0 : 1;
            EXPECT_LT(points[lower].y, 48) << r.name;
            auto before = [&](int i) { return Strength(plane->GetRow(points[i].y)[points[i].x], 200, 60); };
            EXPECT_EQ(points[lower].strength, std::max(60, std::min(255, before(lower) * bottom / 100)))
                << r.name << " bottom " << bottom;
            EXPECT_EQ(points[1 - lower].strength, std::max(60, std::min(255, before(1 - lower) * 100 / bottom)))
                << r.name << " bottom " << bottom;
        }
    }
}

// With one cell per pixel and no smoothing the scores are the pixels x 256:
// P (3, 3) = 100 touches a higher Q (2, 4) = 200 and a lower R (4, 4) = 50,
// and P meets Q before R in row order.
TEST(FocusPointSearch, ARivalryRuleDecidesWhetherABeatenPeakStillClearsTheLowerOnes) {
    const auto plane = Plane(7, 7, [](int x, int y) {
        if (x == 3 && y == 3) return 100;
        if (x == 2 && y == 4) return 200;
        if (x == 4 && y == 4) return 50;
        return 0;
    });
    const FocusPointRequest request{8, 7, 0, 0, 100};
    const FocusPeakRule clearAll{0, CellSmoothing::kSidesOnly, PeakRivalry::kClearAllLower, PeakThreshold::kCellMean};
    const FocusPeakRule yield{0, CellSmoothing::kSidesOnly, PeakRivalry::kYieldToFirstHigher, PeakThreshold::kCellMean};
    EXPECT_EQ(Where(Search(*plane, clearAll, request)), "(2,4) ") << "P clears R, then Q clears P";
    EXPECT_EQ(Where(Search(*plane, yield, request)), "(2,4) (4,4) ") << "P yields to Q before it reaches R";
}

// A lone bright cell beside a broad plateau: the cell's own mean qualifies,
// but two passes of smoothing take its score below the threshold.
TEST(FocusPointSearch, AThresholdRuleDecidesWhetherTheSmoothedScoreOrTheCellMeanMustQualify) {
    // 16 x 16 cells of 4 x 4 pixels: the lone cell (3, 10) at 250, the plateau
    // over cells 8..13 x 3..8 at 220, the rest 0.
    const auto plane = Plane(64, 64, [](int x, int y) {
        const int cx = x / 4, cy = y / 4;
        if (cx == 3 && cy == 10) return 250;
        if (cx >= 8 && cx <= 13 && cy >= 3 && cy <= 8) return cx == 10 && cy == 5 ? 230 : 220;
        return 0;
    });
    const FocusPointRequest request{4, 16, 200, 60, 100};
    const FocusPeakRule smoothed{2, CellSmoothing::kHalfwayToSides, PeakRivalry::kClearAllLower,
                                 PeakThreshold::kSmoothedScore};
    FocusPeakRule mean = smoothed;
    mean.threshold = PeakThreshold::kCellMean;
    auto onLoneCell = [](const std::vector<FocusPoint>& points) {
        return std::any_of(points.begin(), points.end(), [](const FocusPoint& p) { return p.x / 4 == 3 && p.y / 4 == 10; });
    };
    const std::vector<FocusPoint> bySmoothed = Search(*plane, smoothed, request);
    const std::vector<FocusPoint> byMean = Search(*plane, mean, request);
    EXPECT_FALSE(onLoneCell(bySmoothed)) << Where(bySmoothed);
    EXPECT_TRUE(onLoneCell(byMean)) << Where(byMean);
}

// One pass over a single bright cell: halfway keeps it the highest score,
// the side mean hands it to its neighbours.
TEST(FocusPointSearch, ASmoothingRuleDecidesWhetherACellKeepsItsOwnScore) {
    // 5 x 5 cells of 4 x 4 pixels, cell (2, 2) at 250.
    const auto plane = Plane(20, 20, [](int x, int y) { return x / 4 == 2 && y / 4 == 2 ? 250 : 0; });
    const FocusPointRequest request{4, 5, 0, 0, 100};
    const FocusPeakRule halfway{1, CellSmoothing::kHalfwayToSides, PeakRivalry::kClearAllLower,
                                PeakThreshold::kCellMean};
    FocusPeakRule sides = halfway;
    sides.smoothing = CellSmoothing::kSidesOnly;
    const std::vector<FocusPoint> kept = Search(*plane, halfway, request);
    const std::vector<FocusPoint> handed = Search(*plane, sides, request);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].x / 4 * 10 + kept[0].y / 4, 22) << Where(kept);
    ASSERT_FALSE(handed.empty());
    EXPECT_NE(handed[0].x / 4 * 10 + handed[0].y / 4, 22) << Where(handed);
}

}  // namespace
}  // namespace canvora::engine
