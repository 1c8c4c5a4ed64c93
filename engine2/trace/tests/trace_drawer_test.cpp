#include "engine2/trace/trace_drawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::ByteAt;
using canvora::imaging::testing::CreatePicture;
using canvora::imaging::testing::PaintPixels;

namespace canvora::engine2 {
namespace {

constexpr int kSize = 60;

// A context of 60 x 60 at scale 1 (base stroke size 2000): a grey front
// canvas A, every focus 255, and a region map with a square of index 1
// from 20 to 39 on index 0 (or one flat index).
class TraceDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (Image* image : {&canvasA, &canvasB}) CreatePicture(*image, kSize, kSize, 24);
        for (Image* image : {&focus, &regions}) CreatePicture(*image, kSize, kSize, 8);
        PaintPixels(canvasA, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 160; });
        PaintPixels(focus, [](int, int, std::uint8_t* p) { *p = 255; });
        context.canvasA = &canvasA;
        context.canvasB = &canvasB;
        context.focusPlane = &focus;
        context.regionMap = &regions;
        context.canvasWidth = context.canvasHeight = kSize;
        context.baseStrokeSize = 2000;
        context.front = 1;
        context.cancel = &cancel;
    }
    void Square() {
        PaintPixels(regions, [](int x, int y, std::uint8_t* p) { *p = x >= 20 && x < 40 && y >= 20 && y < 40; });
    }
    static TraceParams Borders(int pel) {
        TraceParams p;
        p.mode = TraceParams::kRegionBorders;
        p.minPel = p.maxPel = pel;
        p.cd = 10;
        p.maxPoints = 50000;
        p.sizeTable.fill(255);
        p.wightFTable.fill(255);
        p.wightDTable.fill(255);
        return p;
    }
    int Grey(int x, int y) const { return ByteAt(canvasA, x, y, 1); }

    Image canvasA, canvasB, focus, regions;
    PaintContext context;
    int cancel = 0;
};

TEST_F(TraceDrawerTest, RegionBordersAreDrawnAsAClosedBlackRing) {
    Square();
    TraceDrawer drawer(&context);
    ASSERT_EQ(drawer.Run(Borders(12)), 1);
    ASSERT_EQ(drawer.Lines().size(), 1u);
    EXPECT_TRUE(drawer.Lines()[0].closed);
    EXPECT_EQ(drawer.DrawAll(context.front, 0, 0), 1);
    // Darkened along all four sides, untouched inside and far outside.
    for (auto [x, y] : {std::pair{19, 30}, {40, 30}, {30, 19}, {30, 40}}) EXPECT_LT(Grey(x, y), 60) << x << "," << y;
    EXPECT_EQ(Grey(30, 30), 160);
    EXPECT_EQ(Grey(5, 5), 160);
    EXPECT_EQ(Grey(55, 50), 160);
    // The back canvas is not the front: nothing drawn there.
    EXPECT_EQ(ByteAt(canvasB, 19, 30, 1), 0);
}

TEST_F(TraceDrawerTest, ACromaOrLightShiftReplacesTheDarkening) {
    Square();
    TraceDrawer drawer(&context);
    ASSERT_EQ(drawer.Run(Borders(12)), 1);
    drawer.DrawAll(context.front, 0, 80);
    EXPECT_GT(Grey(19, 30), 200);
    EXPECT_EQ(Grey(30, 30), 160);
}

TEST_F(TraceDrawerTest, AFlatPictureOrAnUnknownModeDrawsNothing) {
    TraceDrawer drawer(&context);
    ASSERT_EQ(drawer.Run(Borders(12)), 1);  // one flat region
    EXPECT_TRUE(drawer.Lines().empty());
    Square();
    TraceParams unknown = Borders(12);
    unknown.mode = 2;
    EXPECT_EQ(drawer.Run(unknown), 0);
    EXPECT_TRUE(drawer.Lines().empty());
    drawer.DrawAll(context.front, 0, 0);
    for (int y = 0; y < kSize; y += 7)
        for (int x = 0; x < kSize; x += 7) EXPECT_EQ(Grey(x, y), 160);
}

TEST_F(TraceDrawerTest, ASmoothClosedCurvePassesThroughTheEdgeMidpoints) {
    TraceLine square;
    square.closed = true;
    square.opacity = 255;
    square.points = {{160, 160, 8}, {320, 160, 8}, {320, 320, 8}, {160, 320, 8}};
    const auto path = TraceDrawer::PenPath(square);
    auto has = [&](int x, int y) {
        for (const PenDisc& d : path)
            if (std::abs(d.x - x) <= 1 && std::abs(d.y - y) <= 1) return true;
        return false;
    };
    for (auto [x, y] : {std::pair{240, 160}, {320, 240}, {240, 320}, {160, 240}}) EXPECT_TRUE(has(x, y)) << x << "," << y;
    // It rounds the corners: no sample reaches them.
    EXPECT_FALSE(has(160, 160));
    // An open line of two points is a straight segment between its discs.
    TraceLine two;
    two.opacity = 255;
    two.points = {{80, 80, 8}, {400, 80, 16}};
    const auto segment = TraceDrawer::PenPath(two);
    ASSERT_EQ(segment.size(), 2u);
    EXPECT_EQ(segment[1].radius, 16);
}


// Lines painted straight onto a grey 24-bit canvas of 40 x 30.
class PaintLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreatePicture(canvas, 40, 30, 24);
        PaintPixels(canvas, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 160; });
    }
    static TraceLine Segment(PenDisc a, PenDisc b, int opacity) {
        TraceLine line;
        line.opacity = static_cast<std::uint8_t>(opacity);
        line.points = {a, b};
        return line;
    }
    void Paint(const TraceLine& line, int croma, int light) {
        TraceDrawer::PaintLines(&canvas, std::span(&line, 1), croma, light, &cancel);
    }
    int At(int x, int y, int channel = 1) const { return ByteAt(canvas, x, y, channel); }

    Image canvas;
    int cancel = 0;
};

TEST_F(PaintLinesTest, FullCoverageMovesByOpacityTowardBlackOrByTheWholeShift) {
    // A fat segment covers pixel (10, 15) fully: 64 sub-samples.
    const TraceLine opaque = Segment({40, 124, 48}, {160, 124, 48}, 255);
    const TraceLine half = Segment({40, 124, 48}, {160, 124, 48}, 128);
    struct Case {
        const TraceLine* line;
        int croma, light;
        int red, green;
    } cases[] = {
        {&opaque, 0, 0, 0, 0},          // 64 / 64 of the way to black
        {&half, 0, 0, 80, 80},          // d = 127: 160 - 160 x 64 / 127
        {&opaque, 0, 60, 220, 220},     // value + 60, grey stays grey
        {&half, 0, 60, 190, 190},       // value + 60 x 64 / 127
        {&opaque, 0, -256, 0, 0},       // value held at 0
    };
    for (const Case& c : cases) {
        SetUp();
        Paint(*c.line, c.croma, c.light);
        EXPECT_EQ(At(10, 15, 2), c.red) << c.croma << " " << c.light << " " << int(c.line->opacity);
        EXPECT_EQ(At(10, 15, 1), c.green) << c.croma << " " << c.light << " " << int(c.line->opacity);
        EXPECT_EQ(At(35, 15, 1), 160);  // beyond the segment's end
    }
    // A croma shift saturates the grey instead of darkening it: the value stays.
    SetUp();
    Paint(opaque, 100, 0);
    EXPECT_EQ(std::max({At(10, 15, 0), At(10, 15, 1), At(10, 15, 2)}), 160);
    EXPECT_LT(std::min({At(10, 15, 0), At(10, 15, 1), At(10, 15, 2)}), 100);
}

TEST_F(PaintLinesTest, StrokesBeyondThePictureLandInItsFirstOrLastRow) {
    // Entirely below row 0 and entirely above the last row (rows are 1/8 pixel apart).
    Paint(Segment({80, -200, 40}, {240, -200, 40}, 255), 0, 0);
    Paint(Segment({80, 30 * 8 + 200, 40}, {240, 30 * 8 + 200, 40}, 255), 0, 0);
    EXPECT_EQ(At(20, 0), 0);
    EXPECT_EQ(At(20, 29), 0);
    for (int y = 1; y < 29; ++y) EXPECT_EQ(At(20, y), 160) << y;
    EXPECT_EQ(At(38, 0), 160);
}

TEST_F(PaintLinesTest, TwoPointsDrawAStraightSegmentAndAClosedLineARing) {
    // From (5, 5) to (30, 20) in pixels, radius 1.5 pixels.
    Paint(Segment({40, 40, 12}, {240, 160, 12}, 255), 0, 0);
    for (int x = 6; x <= 29; ++x) EXPECT_LT(At(x, 5 + (x - 5) * 15 / 25), 60) << x;
    EXPECT_EQ(At(30, 5), 160);
    EXPECT_EQ(At(5, 20), 160);
    EXPECT_EQ(At(33, 23), 160);
    // A closed square from (4, 4) to (24, 24): its edge midpoints are darkened, its middle and corners not.
    SetUp();
    TraceLine square;
    square.closed = true;
    square.opacity = 255;
    square.points = {{32, 32, 8}, {192, 32, 8}, {192, 192, 8}, {32, 192, 8}};
    Paint(square, 0, 0);
    for (auto [x, y] : {std::pair{14, 4}, {24, 14}, {14, 24}, {4, 14}}) EXPECT_LT(At(x, y), 100) << x << "," << y;
    EXPECT_EQ(At(14, 14), 160);
    EXPECT_EQ(At(4, 4), 160);
}

TEST_F(PaintLinesTest, ACancelStopsAfterTheCurrentLine) {
    const TraceLine lines[] = {Segment({40, 40, 12}, {240, 40, 12}, 255), Segment({40, 200, 12}, {240, 200, 12}, 255)};
    cancel = 1;
    TraceDrawer::PaintLines(&canvas, lines, 0, 0, &cancel);
    EXPECT_EQ(At(15, 5), 0);
    EXPECT_EQ(At(15, 25), 160);
}

}  // namespace
}  // namespace canvora::engine2
