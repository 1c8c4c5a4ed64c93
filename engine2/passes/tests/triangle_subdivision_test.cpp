#include "engine2/passes/triangle_subdivision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace canvora::engine2 {
namespace {

using engine::ImagePlane;

// A picture of w x h pixels inside a frame of `frame` pixels on every side:
// the planes the test hands over see only the inside, so a read of the
// frame is a read outside the picture.
struct FramedPlanes {
    int w, h, frame;
    std::vector<std::uint8_t> colour, focus;

    FramedPlanes(int w, int h, int frame, std::uint8_t frameColour)
        : w(w), h(h), frame(frame),
          colour(std::size_t(3) * (w + 2 * frame) * (h + 2 * frame), frameColour),
          focus(std::size_t(w + 2 * frame) * (h + 2 * frame), 0) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) SetColour(x, y, 0);
    }
    void SetColour(int x, int y, std::uint8_t v) {
        std::uint8_t* p = &colour[3 * Index(x, y)];
        p[0] = p[1] = p[2] = v;
    }
    std::size_t Index(int x, int y) const { return std::size_t(y + frame) * (w + 2 * frame) + (x + frame); }
    ImagePlane Colour() { return {&colour[3 * Index(0, 0)], w, h, 3 * (w + 2 * frame), 3}; }
    ImagePlane Focus() { return {&focus[Index(0, 0)], w, h, w + 2 * frame, 1}; }
};

struct Rule {
    LevelTable variance, devide;
    SplitRule rule;
    Rule(int varianceValue, int levels) {
        variance.fill(255);
        devide.fill(0);
        rule = {&variance, &devide, varianceValue, levels};
    }
};

// Subdivides the canvas of the planes' size level by level; the last level reached.
int SubdivideAll(TriangleSubdivision& mosaic, FramedPlanes& planes, const SplitRule& rule) {
    EXPECT_TRUE(LayMosaic(mosaic, planes.w, planes.h));
    const auto split = [&](const MosaicTriangle& t) {
        return SplitsTriangle(t, planes.w, planes.h, planes.Colour(), planes.Focus(), rule);
    };
    int level = 1;
    while (level < rule.levels && mosaic.Subdivide(level, split)) ++level;
    return level;
}

TEST(TriangleSubdivision, LayoutAndLevelsFollowTheCanvasProportion) {
    struct Case {
        int w, h;
        MosaicLayout layout;
        int levels;
        std::size_t triangles;
    } cases[] = {
        {400, 400, MosaicLayout::Stacked, 9, 4},      // 80000 / 3 nine times falls below 10
        {200, 100, MosaicLayout::Diagonal, 7, 2},
        {300, 100, MosaicLayout::SideBySide, 7, 4},
        {100, 300, MosaicLayout::Stacked, 7, 4},
        {4, 4, MosaicLayout::Stacked, 2, 4},           // fewer than 10 halves: still 2 levels
        {100000, 100000, MosaicLayout::Stacked, 15, 4},  // 5e9 halves: counted without wrapping, held to 15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(MosaicLayoutOf(c.w, c.h), c.layout);
        EXPECT_EQ(MosaicLevels(c.w, c.h), c.levels);
        TriangleSubdivision mosaic(100);
        ASSERT_TRUE(LayMosaic(mosaic, c.w, c.h));
        ASSERT_EQ(mosaic.Triangles().size(), c.triangles);
        double area = 0;
        for (const MosaicTriangle& t : mosaic.Triangles()) {
            EXPECT_EQ(t.level, 1);
            const auto& p = t.p;
            // P0 is the right angle, P0-P2 the longer leg.
            EXPECT_EQ((p[1].x - p[0].x) * (p[2].x - p[0].x) + (p[1].y - p[0].y) * (p[2].y - p[0].y), 0);
            EXPECT_GE(std::abs(p[2].x - p[0].x) + std::abs(p[2].y - p[0].y),
                      std::abs(p[1].x - p[0].x) + std::abs(p[1].y - p[0].y));
            area += std::abs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) / 2;
        }
        EXPECT_DOUBLE_EQ(area, double(c.w) * c.h);
    }
}

TEST(TriangleSubdivision, AFlatPictureStaysTwoTriangles) {
    FramedPlanes planes(64, 32, 0, 0);
    for (int y = 0; y < planes.h; ++y)
        for (int x = 0; x < planes.w; ++x) planes.SetColour(x, y, 140);
    const Rule rule(0, MosaicLevels(64, 32));  // the most eager threshold: any spread splits
    TriangleSubdivision mosaic(MosaicCapacity(3 * 64, 32));
    SubdivideAll(mosaic, planes, rule.rule);
    ASSERT_EQ(mosaic.Triangles().size(), 2u);
    for (const MosaicTriangle& t : mosaic.Triangles()) EXPECT_EQ(t.level, 1);
}

TEST(TriangleSubdivision, APictureWithOneEdgeSplitsOnlyAlongIt) {
    constexpr int kW = 96, kH = 48, kEdge = 61;
    FramedPlanes planes(kW, kH, 0, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = kEdge; x < kW; ++x) planes.SetColour(x, y, 250);
    const Rule rule(20, MosaicLevels(kW, kH));
    TriangleSubdivision mosaic(MosaicCapacity(3 * kW, kH));
    const int last = SubdivideAll(mosaic, planes, rule.rule);
    EXPECT_EQ(last, rule.rule.levels);
    int splits = 0, deepest = 0;
    for (const MosaicTriangle& t : mosaic.Triangles()) {
        deepest = std::max(deepest, t.level);
        if (t.level != 0) continue;
        ++splits;
        const float left = std::min({t.p[0].x, t.p[1].x, t.p[2].x});
        const float right = std::max({t.p[0].x, t.p[1].x, t.p[2].x});
        EXPECT_LT(left, kEdge + 1) << "split a triangle right of the edge";
        EXPECT_GT(right, kEdge - 1) << "split a triangle left of the edge";
    }
    EXPECT_GT(splits, 10);
    EXPECT_GE(deepest, 5);
    // Away from the edge the first triangles' children stay large.
    int large = 0;
    for (const MosaicTriangle& t : mosaic.Triangles())
        if (t.level > 0 && t.level <= 3) ++large;
    EXPECT_GT(large, 2);
}

TEST(TriangleSubdivision, AFullStoreStopsAtTheSplitThatWouldNotFit) {
    // Two first triangles; every split adds three records.
    struct Case {
        std::int64_t capacity;
        bool laid;
        std::size_t records;
        int lastLevel;  // where the subdivision stopped
    } cases[] = {
        {1, false, 1, 0},   // the layout itself does not fit
        {7, true, 5, 1},    // the second split at level 1 would need an eighth record
        {8, true, 8, 2},    // level 1 fits exactly, the first split at level 2 does not
        {13, true, 11, 2},  // at level 2 only one of the six splits fits
        {26, true, 26, 3},  // level 2 fits exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity);
        TriangleSubdivision mosaic(c.capacity);
        ASSERT_EQ(LayMosaic(mosaic, 64, 32), c.laid);
        if (!c.laid) continue;
        const auto always = [](const MosaicTriangle&) { return true; };
        int level = 1;
        while (level < 6 && mosaic.Subdivide(level, always)) ++level;
        EXPECT_EQ(level, c.lastLevel);
        EXPECT_EQ(mosaic.Triangles().size(), c.records);
        // The triangle whose split did not fit keeps its level; the ones before it were replaced.
        const auto t = mosaic.Triangles();
        const auto replaced = std::count_if(t.begin(), t.end(), [](const MosaicTriangle& r) { return r.level == 0; });
        EXPECT_EQ(std::size_t(replaced) * 3 + 2, c.records);
    }
    EXPECT_EQ(MosaicCapacity(1200, 400), 17141);  // a 400 x 400 canvas of 24 bits
    EXPECT_EQ(MosaicCapacity(4, 1), 0);
}

TEST(TriangleSubdivision, TheColourSpreadIsSummedIn64Bits) {
    // 80000 pixels, half black and half white: the squares come to 7.8e9.
    ColourSums sums;
    for (int i = 0; i < 80000; ++i) {
        const int v = i % 2 ? 255 : 0;
        sums.Add(v, v, v);
    }
    // Means 127; (7803000000 - 80000 x 3 x 127^2) / 80000 = 49150.
    EXPECT_EQ(sums.Spread(), 221);
    EXPECT_EQ(ColourSums{}.Spread(), 0);
}

TEST(TriangleSubdivision, TheScanReadsOnlyInsideTheAnalysis) {
    // A flat picture framed in white: corners far outside the canvas must
    // read only the flat inside, never the frame.
    FramedPlanes planes(8, 8, 24, 255);
    const Rule rule(0, 6);
    struct Case {
        const char* name;
        MosaicTriangle t;
    } cases[] = {
        {"corners beyond every side", {1, {{-16, -16}, {30, -16}, {-16, 30}}}},
        {"below and left", {1, {{-20, 4}, {4, -20}, {-20, -20}}}},
        {"a sliver without pixels", {1, {{0, 3}, {8, 3}, {4, 3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(SplitsTriangle(c.t, 8, 8, planes.Colour(), planes.Focus(), rule.rule));
    }
    // The same corners over a varied inside split.
    planes.SetColour(3, 3, 200);
    EXPECT_TRUE(SplitsTriangle(cases[0].t, 8, 8, planes.Colour(), planes.Focus(), rule.rule));
}

TEST(TriangleSubdivision, RisingFocusSplitsAtTheFiftyFirstRise) {
    FramedPlanes planes(64, 1, 0, 0);
    for (int x = 0; x < 64; ++x) planes.focus[std::size_t(x)] = std::uint8_t(x < 51 ? x + 1 : 0);
    Rule rule(255, 6);  // the colour (flat) never splits
    rule.devide.fill(255);
    const MosaicTriangle wide{1, {{0, 0}, {64, 0}, {0, 1}}};
    // A triangle over one row: (0, 0) - (64, 0) - (0, 1) scans row 0 fully.
    EXPECT_TRUE(SplitsTriangle(wide, 64, 1, planes.Colour(), planes.Focus(), rule.rule));
    planes.focus[50] = 0;  // fifty rises
    EXPECT_FALSE(SplitsTriangle(wide, 64, 1, planes.Colour(), planes.Focus(), rule.rule));
    planes.focus[50] = 51;
    rule.devide.fill(0);  // level 1 <= 1 x 6 / 256 fails: rises do not count
    EXPECT_FALSE(SplitsTriangle(wide, 64, 1, planes.Colour(), planes.Focus(), rule.rule));
}

}  // namespace
}  // namespace canvora::engine2
