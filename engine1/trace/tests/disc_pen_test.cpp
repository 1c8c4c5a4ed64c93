// The tracer's round pen: a covered pixel, the largest radius, a move to the
// pen's own point, coverage that never adds up, and how a stored line is laid
// down (one segment, an open polyline, a closed loop).
#include "engine1/trace/disc_pen.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine1/trace/trace_drawer1.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine1 {
namespace {

using imaging::testing::NewPicture;

constexpr int kFullStrength = 1020;

struct Sheet {
    std::unique_ptr<Image> image = NewPicture(64, 64, 24, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 0; });
    engine::ImagePlane plane = engine::PlaneOf(image.get());
    DiscPen pen{plane};
    Sheet() { pen.SetStrength(kFullStrength); }
    int At(int x, int y) const { return plane.Row(y)[x * 3]; }
    std::vector<std::uint8_t> Coverage() const {
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < plane.height; ++y)
            for (int x = 0; x < plane.width; ++x) bytes.push_back(plane.Row(y)[x * 3]);
        return bytes;
    }
};

TEST(DiscPen, ADiscCoversItsPixelsAndCoverageIsTheMostOfAnyDisc) {
    Sheet sheet;
    sheet.pen.Stamp(20 * 8 + 4, 20 * 8 + 4, 40);  // radius 5 pixels
    EXPECT_EQ(sheet.At(20, 20), 255);
    EXPECT_EQ(sheet.At(24, 20), 255);
    EXPECT_EQ(sheet.At(26, 20), 0);
    EXPECT_EQ(sheet.At(20, 14), 0);
    EXPECT_GT(sheet.At(25, 20), 0);
    EXPECT_LT(sheet.At(25, 20), 255);
    // The same disc again, or a weaker one, changes nothing: coverage is a maximum.
    const std::vector<std::uint8_t> once = sheet.Coverage();
    sheet.pen.Stamp(20 * 8 + 4, 20 * 8 + 4, 40);
    sheet.pen.SetStrength(100);
    sheet.pen.Stamp(20 * 8 + 4, 20 * 8 + 4, 40);
    EXPECT_EQ(sheet.Coverage(), once);
}

TEST(DiscPen, ARadiusOfFiveHundredOrMoreDrawsAs499) {
    Sheet at499, at500, huge;
    at499.pen.MoveTo(30, 30, 499);
    at499.pen.DrawTo(34, 30, 499);
    at500.pen.MoveTo(30, 30, 500);
    at500.pen.DrawTo(34, 30, 500);
    huge.pen.MoveTo(30, 30, 1 << 30);
    huge.pen.DrawTo(34, 30, 1 << 30);
    EXPECT_EQ(at500.Coverage(), at499.Coverage());
    EXPECT_EQ(huge.Coverage(), at499.Coverage());
}

TEST(DiscPen, AMoveToThePensOwnPointDrawsNothingAndKeepsItsRadius) {
    Sheet moved, fresh;
    moved.pen.MoveTo(20, 20, 16);
    moved.pen.DrawTo(20, 20, 200);
    EXPECT_EQ(moved.Coverage(), std::vector<std::uint8_t>(64 * 64, 0));
    moved.pen.DrawTo(30, 20, 16);
    fresh.pen.MoveTo(20, 20, 16);
    fresh.pen.DrawTo(30, 20, 16);
    EXPECT_EQ(moved.Coverage(), fresh.Coverage());
}

TEST(DiscPen, DiscsOutsideTheSheetAreClippedOrSkipped) {
    Sheet sheet;
    sheet.pen.MoveTo(-200, -200, 499);
    sheet.pen.DrawTo(-200, 300, 499);
    sheet.pen.Stamp(-1 << 20, 1 << 20, 499);
    EXPECT_EQ(sheet.Coverage(), std::vector<std::uint8_t>(64 * 64, 0));
    sheet.pen.MoveTo(-100, 40, 40);
    sheet.pen.DrawTo(200, 40, 40);
    for (int x = 0; x < 64; ++x) EXPECT_EQ(sheet.At(x, 40), 255) << x;
    EXPECT_EQ(sheet.At(30, 50), 0);
}

StoredLine1 LineOf(const std::vector<StoredPoint1>& points) { return {255, false, points}; }

TEST(TraceLineDrawing, TwoPointsAreOneStraightSegment) {
    Sheet sheet;
    const std::vector<StoredPoint1> points = {{10, 10, 16}, {40, 10, 16}};
    TraceDrawer1::DrawLine(sheet.pen, LineOf(points));
    for (int x = 10; x < 40; ++x) EXPECT_EQ(sheet.At(x, 10), 255) << x;
    EXPECT_EQ(sheet.At(25, 13), 0);
    EXPECT_EQ(sheet.At(25, 7), 0);
}

TEST(TraceLineDrawing, EndsFourPixelsApartCloseTheLineThroughTheMiddleOfItsFirstEdge) {
    // The same square, once ending 2 pixels from its start (closed), once 6 (open).
    const std::vector<StoredPoint1> closed = {{10, 10, 8}, {40, 10, 8}, {40, 40, 8}, {10, 40, 8}, {11, 11, 8}};
    std::vector<StoredPoint1> open = closed;
    open.back() = {10, 16, 8};
    Sheet loop, path;
    TraceDrawer1::DrawLine(loop.pen, LineOf(closed));
    TraceDrawer1::DrawLine(path.pen, LineOf(open));
    EXPECT_EQ(loop.At(10, 10), 0) << "a closed line rounds the corner at its first point";
    EXPECT_GT(path.At(10, 10), 0) << "an open line starts at its first point";
    for (const Sheet* s : {&loop, &path}) {
        EXPECT_GT(s->At(25, 10), 0);   // the middle of the first edge
        EXPECT_EQ(s->At(40, 40), 0);   // corners are rounded, never reached
        EXPECT_GT(s->At(25, 40), 0);
    }
    EXPECT_GT(loop.At(10, 25), 0);     // the loop comes back along its last edge
}

}  // namespace
}  // namespace canvora::engine1
