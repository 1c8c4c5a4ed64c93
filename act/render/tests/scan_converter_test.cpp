// Scan conversion of small shapes: exact coverage at every useful shift,
// pixel rows that hold their own subsample rows, clipping and wrap, stroke
// bands, the even-odd rule at vertical extremes, curves, and shapes with more
// edges than a fixed list held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "act/render/outline_builder.h"
#include "act/render/scan_converter.h"
#include "act/render/tests/grid_sink.h"

namespace canvora::act {
namespace {

PathPoint Corner(double x, double y, double w = 0) { return {PathPoint::kCorner, x, y, w}; }

// Draws the subpath into a width x height grid.
GridSink Draw(const std::vector<PathPoint>& points, bool closed, ScanSettings settings) {
    EdgeList edges;
    OutlineBuilder builder(edges);
    builder.AddSubpath(points, closed);
    GridSink sink(settings.width, settings.height);
    ScanConverter converter;
    EXPECT_EQ(converter.Fill(edges, settings, sink), 1);
    return sink;
}

// Subsample columns [left, right) and rows [top, bottom) filled by the
// even-odd rule (see Area).
std::vector<PathPoint> Box(int left, int top, int right, int bottom) {
    return {Corner(left, top), Corner(right - 1, top), Corner(right - 1, bottom), Corner(left, bottom)};
}

// The area of subsample columns and rows [lo, hi) filled by the even-odd rule:
// a crossing pair fills both its columns, and a row belongs to an edge from
// its upper end up to (not including) its lower end.
std::vector<PathPoint> Area(int lo, int hi) {
    return {Corner(lo, lo), Corner(hi - 1, lo), Corner(hi - 1, hi), Corner(lo, hi)};
}

TEST(ScanConverter, CoverageOfWholeAndHalfPixelsIsExactAtEveryShift) {
    for (int shift = 0; shift <= 4; ++shift) {
        const int n = 1 << shift;
        // Pixels 1..3 whole; at shift 1 and up pixel 3 is half covered.
        const int hi = shift == 0 ? 3 : 3 * n + n / 2;
        ScanSettings settings{6, 6, shift, false, 2, false};
        GridSink sink = Draw(Area(n, hi), true, settings);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool inX = x >= 1 && x <= 2, inY = y >= 1 && y <= 2;
                const bool halfX = shift > 0 && x == 3, halfY = shift > 0 && y == 3;
                int expected = 0;
                if (inX && inY) expected = 255;
                else if ((inX && halfY) || (halfX && inY)) expected = 128;
                else if (halfX && halfY) expected = 64;
                EXPECT_EQ(sink.At(x, y), expected) << "shift " << shift << " at " << x << "," << y;
            }
    }
}

// A pixel row holds exactly the subsample rows y >> shift names, wherever
// a shape's first row lies. Pixel rows counted N subsample rows at a time
// from each shape's own first drawn row would move every shape down by 0 to
// N - 1 subsample rows, each by its own amount: two shapes that share an
// edge would then leave a crack between them or cover a strip twice (the
// adjacent tiles picture shows a dark line between its rows of tiles drawn
// that way).
TEST(ScanConverter, APixelRowHoldsOnlyItsOwnSubsampleRows) {
    // Subsample rows 2..5 at shift 2: half of pixel row 0 and half of row 1,
    // not one full row counted from the shape's first subsample row.
    GridSink sink = Draw({Corner(0, 2), Corner(3, 2), Corner(3, 6), Corner(0, 6)}, true, {4, 4, 2, false, 2, false});
    EXPECT_EQ(sink.At(0, 0), 128);
    EXPECT_EQ(sink.At(0, 1), 128);
    EXPECT_EQ(sink.At(0, 2), 0);
}

TEST(ScanConverter, ShapesSharingAnEdgeCoverItsPixelsOnce) {
    // Two boxes over pixel columns 1..2, one above the other, meeting at
    // subsample row `edge`; the upper one starts at every row of pixel row 1,
    // the lower one reaches into pixel row 4. Drawn into one grid, their
    // coverages add up to one whole pixel everywhere between them.
    for (int shift = 1; shift <= 4; ++shift) {
        const int n = 1 << shift;
        for (int edge = 2 * n; edge < 3 * n; ++edge)
            for (int top = n; top < 2 * n; ++top) {
                const ScanSettings settings{4, 6, shift, false, 2, false};
                GridSink sink = Draw(Box(n, top, 3 * n, edge), true, settings);
                GridSink lower = Draw(Box(n, edge, 3 * n, 4 * n + 1), true, settings);
                for (int y = 0; y < 6; ++y) sink.At(1, y) += lower.At(1, y);
                // A shape caps its own pixel at 255; two shares add up to 256.
                const int increment = ScanConverter::CoverageIncrement(shift);
                const std::string where = "shift " + std::to_string(shift) + " top " + std::to_string(top) +
                                          " edge " + std::to_string(edge);
                EXPECT_EQ(sink.At(1, 1), std::min(255, (2 * n - top) * n * increment)) << where;
                EXPECT_EQ(sink.At(1, 2), edge == 2 * n ? 255 : n * n * increment) << where;
                EXPECT_EQ(sink.At(1, 3), 255) << where;
            }
    }
}

TEST(ScanConverter, ShapesHalfOutsideAreClippedOrWrapped) {
    // Pixels -2..1 across and 1..2 down of an 8 x 6 target.
    const std::vector<PathPoint> across = Area(0, 4);
    std::vector<PathPoint> shifted;
    for (PathPoint p : across) shifted.push_back({p.type, p.x - 2, p.y + 1, 0});
    GridSink clipped = Draw(shifted, true, {8, 6, 0, false, 2, false});
    GridSink wrapped = Draw(shifted, true, {8, 6, 0, true, 2, false});
    for (int y = 1; y <= 4; ++y) {
        for (int x : {0, 1}) {
            EXPECT_EQ(clipped.At(x, y), 255);
            EXPECT_EQ(wrapped.At(x, y), 255);
        }
        for (int x : {6, 7}) {
            EXPECT_EQ(clipped.At(x, y), 0);
            EXPECT_EQ(wrapped.At(x, y), 255);  // the other half, on the right
        }
    }
    EXPECT_EQ(clipped.Total(), 8 * 255);
    EXPECT_EQ(wrapped.Total(), 16 * 255);

    // Across the top edge at shift 1 (subsample rows -2..1 are pixel rows
    // -1 and 0): the row above the target comes in at the bottom.
    std::vector<PathPoint> up;
    for (PathPoint p : across) up.push_back({p.type, p.x + 2, p.y - 2, 0});
    GridSink top = Draw(up, true, {8, 6, 1, true, 2, false});
    for (int x : {1, 2}) {
        EXPECT_EQ(top.At(x, 0), 255);
        EXPECT_EQ(top.At(x, 5), 255);
    }
    EXPECT_EQ(top.Total(), 4 * 255);

    // Entirely outside: nothing reaches the sink.
    std::vector<PathPoint> away;
    for (PathPoint p : across) away.push_back({p.type, p.x + 100, p.y - 100, 0});
    EXPECT_EQ(Draw(away, true, {8, 6, 2, false, 3, false}).rows_, 0);
}

TEST(ScanConverter, AnOpenPathIsATaperedBandWithRoundEnds) {
    GridSink sink = Draw({Corner(20, 40, 10), Corner(80, 40, 30)}, false, {100, 80, 0, false, 1, false});
    EXPECT_EQ(sink.At(20, 40 - 10), 255);
    EXPECT_EQ(sink.At(20, 40 - 12), 0);
    EXPECT_EQ(sink.At(20 - 10, 40), 255);
    EXPECT_EQ(sink.At(20 - 12, 40), 0);
    EXPECT_EQ(sink.At(80, 40 + 30), 255);
    EXPECT_EQ(sink.At(80, 40 + 32), 0);
    EXPECT_EQ(sink.At(50, 40 - 19), 255);
    EXPECT_EQ(sink.At(50, 40 - 23), 0);
}

TEST(ScanConverter, SubpathsOfOneShapeAreNotJoined) {
    for (bool closed : {false, true}) {
        EdgeList edges;
        OutlineBuilder builder(edges);
        builder.AddSubpath(std::vector<PathPoint>{Corner(5, 5, 1), Corner(15, 5, 1), Corner(15, 9, 1)}, closed);
        builder.AddSubpath(std::vector<PathPoint>{Corner(30, 20, 1), Corner(40, 20, 1), Corner(40, 26, 1)}, closed);
        GridSink sink(48, 32);
        ScanConverter converter;
        ASSERT_EQ(converter.Fill(edges, {48, 32, 0, false, 1, false}, sink), 1);
        EXPECT_EQ(sink.At(10, 5), 255);
        EXPECT_EQ(sink.At(35, 20), 255);
        // The closing stretch (15, 9) to (5, 5) belongs to a closed subpath
        // only, even when another subpath follows.
        EXPECT_EQ(sink.At(10, 7), closed ? 255 : 0);
        EXPECT_EQ(sink.At(35, 23), closed ? 255 : 0);
        // Nothing joins the first subpath to the second.
        for (int x = 17; x < 29; ++x) {
            EXPECT_EQ(sink.At(x, 9 + (x - 15) * 11 / 15), 0) << closed << " " << x;
            EXPECT_EQ(sink.At(x, 5 + (x - 5) * 15 / 25), 0) << closed << " " << x;
        }
    }
}

TEST(ScanConverter, EvenOddIgnoresVerticalExtremesWhereverThePathStarts) {
    // A diamond: its top and bottom are vertical extremes.
    const std::vector<PathPoint> diamond = {Corner(10, 2), Corner(18, 10), Corner(10, 18), Corner(2, 10)};
    GridSink first = Draw(diamond, true, {20, 20, 0, false, 2, false});
    std::vector<PathPoint> rotated = {diamond[1], diamond[2], diamond[3], diamond[0]};
    GridSink second = Draw(rotated, true, {20, 20, 0, false, 2, false});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) EXPECT_EQ(first.At(x, y), second.At(x, y)) << x << "," << y;
    EXPECT_EQ(first.At(10, 2), 0);  // no lone crossing pair at the apex
    EXPECT_EQ(first.At(10, 10), 255);
    EXPECT_EQ(first.At(3, 10), 255);
}

TEST(ScanConverter, ATriangleAtShiftTwoCoversInSteps) {
    GridSink sink = Draw({Corner(4, 4), Corner(60, 8), Corner(20, 56)}, true, {20, 20, 2, false, 2, false});
    EXPECT_EQ(sink.At(7, 5), 255);
    int partial = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const int v = sink.At(x, y);
            if (v != 255) {
                EXPECT_EQ(v % 16, 0) << x << "," << y;
            }
            partial += v > 0 && v < 255;
        }
    EXPECT_GT(partial, 10);
}

TEST(ScanConverter, HostileCoordinatesAreHeldToTheOutlineRange) {
    const double nan = std::nan("");
    const std::vector<PathPoint> wild = {Corner(1e30, -1e30, 1e30), Corner(nan, 3, nan), Corner(-1e300, 1e300, -5),
                                         Corner(5, 5, 2)};
    for (bool wrap : {false, true}) {
        EdgeList edges;
        OutlineBuilder builder(edges);
        builder.AddSubpath(wild, true);
        for (const EdgeRecord& r : edges.Records()) {
            EXPECT_LE(std::abs(r.x0), kOutlineCoordinateLimit);
            EXPECT_LE(std::abs(r.y0), kOutlineCoordinateLimit);
        }
        GridSink sink(16, 16);
        ScanConverter converter;
        EXPECT_EQ(converter.Fill(edges, {16, 16, wrap ? 0 : 4, wrap, 3, true}, sink), 1);
    }
}

TEST(ScanConverter, ShiftsOfFiveAndMoreDrawNothing) {
    const int increments[] = {255, 64, 16, 4, 1, 0, 0};
    for (int shift = 0; shift <= 6; ++shift) EXPECT_EQ(ScanConverter::CoverageIncrement(shift), increments[shift]);
    EdgeList edges;
    OutlineBuilder builder(edges);
    builder.AddSubpath(Area(0, 64), true);
    GridSink sink(4, 4);
    ScanConverter converter;
    EXPECT_EQ(converter.Fill(edges, {4, 4, 5, false, 3, false}, sink), 0);
    EXPECT_EQ(converter.Fill(edges, {0, 4, 0, false, 3, false}, sink), 0);
    EXPECT_EQ(sink.rows_, 0);
}

TEST(ScanConverter, RepeatedPointsAddNoEdgeAndShortSubpathsDrawNothingStale) {
    EdgeList edges;
    OutlineBuilder builder(edges);
    builder.Begin();
    builder.AddPathPoint(5, 5, 2);
    builder.AddPathPoint(5.7, 5.2, 2);  // truncates onto the same point
    builder.AddPathPoint(9, 5, 2);
    EXPECT_EQ(edges.Records().size(), 1u);
    builder.End(false);
    const std::size_t afterFirst = edges.Records().size();
    // A one-point subpath after it adds nothing and reuses nothing.
    builder.AddSubpath(std::vector<PathPoint>{Corner(50, 50, 3)}, true);
    EXPECT_EQ(edges.Records().size(), afterFirst);
}

TEST(ScanConverter, ShapesWithThousandsOfEdgesAreDrawnWhole) {
    // A polygon of 6000 corners on a circle: more edges than 5040.
    std::vector<PathPoint> circle;
    for (int i = 0; i < 6000; ++i) {
        const double a = 2 * M_PI * i / 6000;
        circle.push_back(Corner(std::round(1000 + 900 * std::cos(a)), std::round(1000 + 900 * std::sin(a)), 1));
    }
    EdgeList edges;
    OutlineBuilder builder(edges);
    builder.AddSubpath(circle, true);
    EXPECT_GT(edges.Records().size(), 5040u);
    EXPECT_EQ(edges.Refused(), 0u);
    GridSink sink(128, 128);
    ScanConverter converter;
    ASSERT_EQ(converter.Fill(edges, {128, 128, 4, false, 3, false}, sink), 1);
    // Centre (1000, 1000) in subsamples is pixel 62; the whole disc is drawn.
    EXPECT_EQ(sink.At(62, 62), 255);
    EXPECT_EQ(sink.At(62, 62 - 50), 255);
    EXPECT_EQ(sink.At(62, 62 + 50), 255);
    EXPECT_EQ(sink.At(62, 62 - 60), 0);
}

TEST(ScanConverter, CrossingsBeyondTheRowLimitAreDropped) {
    // A saw of 200 teeth: 400 crossings in the rows of the teeth, 2 below them.
    std::vector<PathPoint> saw = {Corner(0, 20)};
    for (int i = 0; i < 200; ++i) {
        saw.push_back(Corner(4 * i, 0));
        saw.push_back(Corner(4 * i + 2, 10));
    }
    saw.push_back(Corner(800, 0));
    saw.push_back(Corner(800, 20));
    GridSink sink = Draw(saw, true, {801, 24, 0, false, 2, false});
    // Below the teeth every column is inside.
    for (int x = 0; x < 800; x += 37) EXPECT_EQ(sink.At(x, 15), 255) << x;
    // In the teeth's rows only the first 255 crossings count: the left part
    // is filled tooth by tooth and the far right is left out.
    EXPECT_EQ(sink.At(1, 5), 255);
    EXPECT_EQ(sink.At(790, 5), 0);
}

TEST(ScanConverter, FourControlPointsRoundASquareIntoACircle) {
    std::vector<PathPoint> square;
    for (auto [x, y] : {std::pair{0, 0}, {200, 0}, {200, 200}, {0, 200}})
        square.push_back({PathPoint::kControl, double(x), double(y), 1});
    EdgeList edges;
    OutlineBuilder builder(edges);
    builder.AddSubpath(square, true);
    ASSERT_GT(edges.Records().size(), 40u);
    for (const EdgeRecord& r : edges.Records())
        EXPECT_NEAR(std::hypot(r.x0 - 100, r.y0 - 100), 100.0, 2.0) << r.x0 << "," << r.y0;
}

TEST(ScanConverter, EdgeDistanceIgnoresNegativeWidths) {
    ScanConverter converter;
    GridSink none(64, 4);
    EdgeList empty;
    ASSERT_EQ(converter.Fill(empty, {64, 4, 0, false, 1, true}, none), 1);
    converter.SetLineEdge(0, 63, 2, 0, 2, -5, 60, 2, -5);
    converter.SetLineEdge(0, 63, 2, 0, 2, 0, 60, 2, 0);
    for (int x = 0; x < 64; ++x) EXPECT_EQ(converter.RelativeAt(x), 20000) << x;
    converter.SetLineEdge(0, 63, 2, 0, 0, 4, 60, 0, 4);
    EXPECT_EQ(converter.RelativeAt(30), 5000);  // 2 from the centre line of half-width 4

    // A closed shape whose top is a vertical extreme (stored as a negative
    // width) still measures every covered pixel.
    GridSink sink = Draw({Corner(30, 4, 6), Corner(56, 40, 6), Corner(4, 40, 6)}, true, {64, 64, 1, false, 3, true});
    EXPECT_GT(sink.edgePixels_, 50);
}

}  // namespace
}  // namespace canvora::act
