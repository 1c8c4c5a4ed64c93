#include "engine2/trace/line_tracer.h"

#include <gtest/gtest.h>

#include <vector>

namespace canvora::engine2 {
namespace {

TraceTable Constant(int v) {
    TraceTable t;
    t.fill(static_cast<std::uint8_t>(v));
    return t;
}

// Params that keep every line they find: no least mark, no least length,
// full opacity, radii 8..264 (1/8 pixel) at scale 1.
TraceParams Open(int widthMode = 0) {
    TraceParams p;
    p.widthMode = widthMode;
    p.detect = 10;
    p.minSpot = p.maxSpot = 3;
    p.minLen = 0;
    p.minPel = 8;
    p.maxPel = 264;
    p.cd = 1;
    p.lenP = 1;
    p.detectTable = Constant(0);
    p.lenTable = Constant(0);
    p.sizeTable = Constant(255);
    p.speedTable = Constant(0);
    p.wightFTable = Constant(255);
    p.wightDTable = Constant(255);
    return p;
}

TraceField Field(int w, int h) {
    TraceField f;
    f.width = w;
    f.height = h;
    f.marks.assign(std::size_t(w) * h, 0);
    // Every pixel in focus; the fields of these tests stay below a quarter million pixels.
    static const std::vector<std::uint8_t> sharp(std::size_t{1} << 18, 255);
    if (std::size_t(w) * h > sharp.size()) ADD_FAILURE() << "a field larger than the focus plane";
    f.focus = sharp.data();
    f.focusStride = w;
    return f;
}

std::vector<TraceLine> Follow(TraceField& field, const TraceParams& params, double scale = 1.0) {
    std::vector<TraceLine> lines;
    FollowLines(field, params, scale, lines, nullptr);
    return lines;
}

// A column of marks at x from row 1 to row h - 2.
TraceField VerticalMarks(int w, int h, int x) {
    TraceField f = Field(w, h);
    for (int y = 1; y < h - 1; ++y) f.Mark(x, y) = 200;
    return f;
}

TEST(LineTracer, AStraightLuminanceEdgeGivesOneLineAlongIt) {
    const int w = 80, h = 60;
    TraceField field = Field(w, h);
    engine::PagedVector<std::uint8_t> lum(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) lum[std::size_t(y) * w + x] = x < 40 ? 30 : 220;
    MarkLuminanceEdges(field, lum, Open(3), 1.0, nullptr);
    const auto lines = Follow(field, Open(3));
    ASSERT_EQ(lines.size(), 1u);
    const TraceLine& line = lines[0];
    EXPECT_FALSE(line.closed);
    EXPECT_EQ(line.opacity, 255);
    // From the top row down the edge (its last rows bend where the unsmoothed
    // bottom row meets the smoothed ones), thin at its start, thickest at its middle point.
    const auto& p = line.points;
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(p.front().x, 40 * 8);
    EXPECT_EQ(p.front().y, (h - 1) * 8);
    EXPECT_LE(p.back().y, 2 * 8);
    for (const PenDisc& d : p) {
        if (d.y < 4 * 8) continue;
        EXPECT_EQ(d.x, 40 * 8) << d.y;
    }
    EXPECT_EQ(p.front().radius, 8);
    EXPECT_LT(p.back().radius, 8 + 255);
    EXPECT_EQ(p[p.size() / 2].radius, 8 + 255);
}

TEST(LineTracer, EachWidthModeShapesTheRadiiAlongTheLine) {
    // Three kept points, radius low 8, span trunc(255/256 x 256) = 255.
    struct Case {
        int mode;
        std::vector<int> radii;
    };
    const Case cases[] = {
        {0, {8, 8, 8}},          {1, {8 + 170, 8 + 85, 8}}, {2, {8, 8 + 85, 8 + 170}},
        {3, {8, 8 + 255, 8}},    {4, {8 + 255, 8, 8 + 255}},
        {-3, {8, 8, 8}},         {9, {8 + 255, 8, 8 + 255}},  // outside 0..4: the nearest mode
    };
    for (const Case& c : cases) {
        TraceField field = VerticalMarks(60, 60, 30);
        const auto lines = Follow(field, Open(c.mode));
        ASSERT_EQ(lines.size(), 1u) << c.mode;
        std::vector<int> radii;
        for (const PenDisc& p : lines[0].points) radii.push_back(p.radius);
        EXPECT_EQ(radii, c.radii) << "mode " << c.mode;
    }
}

TEST(LineTracer, LinesWithinTheBorderStripOrTooFaintAreDropped) {
    struct Case {
        int x;
        int wightF;
        std::size_t kept;
    };
    // Column 10 never leaves the 10-pixel strip on the left; 11 does. An
    // opacity of 3 drops a line, 4 keeps it.
    for (const Case& c : {Case{10, 255, 0}, Case{11, 255, 1}, Case{30, 3, 0}, Case{30, 4, 1}}) {
        TraceField field = VerticalMarks(60, 60, c.x);
        TraceParams params = Open();
        params.wightFTable = Constant(c.wightF);
        EXPECT_EQ(Follow(field, params).size(), c.kept) << "x " << c.x << " wightF " << c.wightF;
    }
}

TEST(LineTracer, ARegionBorderGivesOneClosedLine) {
    const int w = 60, h = 60;
    TraceField field = Field(w, h);
    std::vector<std::uint8_t> regions(std::size_t(w) * h, 0);
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x) regions[std::size_t(y) * w + x] = 1;
    MarkRegionBorders(field, regions, nullptr);
    TraceParams params = Open();
    params.detect = 0;
    params.mode = TraceParams::kRegionBorders;
    params.minPel = params.maxPel = 16;
    const auto lines = Follow(field, params);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].closed);
    // The ring around the square (its corners kept), one radius all round.
    ASSERT_GE(lines[0].points.size(), 4u);
    for (const PenDisc& p : lines[0].points) {
        EXPECT_TRUE(p.x <= 19 * 8 + 8 || p.x >= 40 * 8 - 8 || p.y <= 19 * 8 + 8 || p.y >= 40 * 8 - 8)
            << p.x << "," << p.y;
        EXPECT_EQ(p.radius, 16);
    }
    // A flat picture has no border and no line.
    TraceField flat = Field(w, h);
    MarkRegionBorders(flat, std::vector<std::uint8_t>(std::size_t(w) * h, 3), nullptr);
    EXPECT_TRUE(Follow(flat, params).empty());
}

TEST(LineTracer, ALineFarLongerThanSixteenBitsIsTracedWhole) {
    // A serpentine of about 70,000 marks: 70 runs of 996 joined at the ends.
    const int w = 1000, runs = 70, h = 3 * runs + 3;
    TraceField field = Field(w, h);
    for (int k = 0; k < runs; ++k) {
        const int y = h - 3 - 3 * k;
        for (int x = 2; x < w - 2; ++x) field.Mark(x, y) = 100;
        if (k + 1 < runs) {
            const int x = k % 2 == 0 ? w - 3 : 2;
            field.Mark(x, y - 1) = field.Mark(x, y - 2) = 100;
        }
    }
    TraceParams params = Open();
    params.detect = 0;
    params.minLen = 30000;  // x 2: longer than 60,000 points or dropped
    params.lenTable = Constant(255);
    const auto lines = Follow(field, params, 2.0);
    ASSERT_EQ(lines.size(), 1u);
    // It ends where the serpentine ends: the last run's far end.
    const PenDisc& last = lines[0].points.back();
    EXPECT_EQ(last.y, (h - 3 - 3 * (runs - 1)) * 8);
    EXPECT_NEAR(last.x, (runs % 2 == 0 ? 2 : w - 3) * 8, 16);
}

}  // namespace
}  // namespace canvora::engine2
