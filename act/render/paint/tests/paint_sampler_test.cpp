// The colour each paint kind gives a pixel, on a small shape whose numbers can
// be followed by hand, and paints no writer makes that must draw nothing or
// stay inside their data.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "act/render/paint/paint_sampler.h"

namespace canvora::act {
namespace {

constexpr int kWidth = 48, kHeight = 21;

// A shape box 20 points wide and flat, at scale 1 through a view of scale 1:
// half its diagonal is 10 pixels. Its edge bounds centre it on column 20 and
// display row 10, which is stored row 10 of the 21.
ActShape Box() {
    ActShape s;
    s.boxLeft = 8192 - 10;
    s.boxRight = 8192 + 10;
    s.boxTop = s.boxBottom = 8192;
    return s;
}

ShapeFrame Frame() {
    ShapeFrame f;
    f.bounds.left = 0;
    f.bounds.right = 40;
    f.bounds.top = f.bounds.bottom = 10;
    f.targetWidth = kWidth;
    f.targetHeight = kHeight;
    return f;
}

ActPaint Paint(int kind, std::vector<std::uint8_t> data) {
    ActPaint p;
    p.kind = static_cast<std::int16_t>(kind);
    p.data = std::move(data);
    return p;
}

// Red at 0 to blue at 255, opaque to half.
ActGradient RedToBlue(std::array<std::int16_t, 5> params) {
    ActGradient g;
    g.stopCount = 2;
    g.params = params;
    g.position = {0, 255};
    g.colours.red = {255, 0};
    g.colours.blue = {0, 255};
    g.colours.alpha = {255, 128};
    return g;
}

ActBitmapPaint TwoByTwo(int left, int top, int right, int bottom) {
    ActBitmapPaint b;
    b.width = b.height = 2;
    b.left = left;
    b.top = top;
    b.right = right;
    b.bottom = bottom;
    // Blue, green, red, alpha; the bottom row first.
    b.pixels = {1, 0, 0, 11, 2, 0, 0, 12,    // bottom left, bottom right
                3, 0, 0, 13, 4, 0, 0, 14};   // top left, top right
    return b;
}

struct Pixel {
    int x, storedRow;
    int edgeCount = 0;
    std::int64_t relativeSum = 0;
};

struct KindCase {
    const char* what;
    ActPaint paint;
    int mode;
    Pixel at;
    PaintedPixel expected;
    bool draws = true;
};

TEST(PaintSampler, EachKindColoursItsPixels) {
    const ActPaint flat = Paint(kFlat, Encode(ActFlatPaint{10, 20, 30, 128}));
    const ActPaint linear = Paint(kLinearGradient, Encode(RedToBlue({0, 0, 0, 100, 0})));
    const ActPaint radial = Paint(kRadialGradient, Encode(RedToBlue({0, 0, 0, 100, 100})));
    ActGradient blackToWhite = RedToBlue({});
    blackToWhite.colours.red = blackToWhite.colours.green = blackToWhite.colours.blue = {0, 255};
    blackToWhite.colours.alpha = {255, 255};
    const ActPaint edge = Paint(kEdgeRamp, Encode(blackToWhite));
    // The 2 x 2 bitmap over points 0..16 x 0..16: pixel (x, display row y)
    // lies over point (x, y) at this view.
    const ActPaint bitmap = Paint(kBitmap, Encode(TwoByTwo(0, 0, 16, 16)));
    auto display = [](int y) { return kHeight - 1 - y; };

    const KindCase cases[] = {
        {"pass-through keeps the running colour and the coverage", Paint(kPassThrough, {}), 3, {5, 5},
         {7, 8, 9, 200, 0}},
        {"flat with alpha", flat, 3, {5, 5}, {10, 20, 30, 128, 0}},
        // The linear gradient runs from column 10 to 30 along stored row 10:
        // ramp length 20.
        {"linear before the start", linear, 3, {0, 10}, {255, 0, 0, 255, 0}},
        {"linear at the start", linear, 3, {10, 3}, {255, 0, 0, 255, 0}},
        {"linear half way", linear, 3, {20, 10}, {128, 0, 127, 192, 127}},
        {"linear at the end", linear, 3, {30, 15}, {0, 0, 255, 128, 255}},
        {"linear after the end", linear, 3, {47, 10}, {0, 0, 255, 128, 255}},
        // Radii 1 + 10 around column 20, stored row 10.
        {"radial centre", radial, 3, {20, 10}, {255, 0, 0, 255, 0}},
        {"radial rim", radial, 3, {31, 10}, {0, 0, 255, 128, 0}},
        {"radial rim above", radial, 3, {20, 20}, {24, 0, 231, 140, 0}},
        {"radial beyond the rim", radial, 3, {0, 0}, {0, 0, 255, 128, 0}},
        // Mean relative distance 2500 of 10000: entry 64 of 256.
        {"edge ramp", edge, 3, {5, 5, 4, 4 * 2500}, {63, 63, 63, 255, 0}},
        {"edge ramp reversed for the interior", edge, 2, {5, 5, 4, 4 * 2500}, {191, 191, 191, 255, 0}},
        {"edge ramp beyond the half-width", edge, 3, {5, 5, 2, 2 * 30000}, {254, 254, 254, 255, 0}},
        {"edge ramp reversed beyond the half-width", edge, 2, {5, 5, 2, 2 * 30000}, {0, 0, 0, 255, 0}},
        {"edge ramp without a measure", edge, 2, {5, 5, 0, 0}, {0, 0, 0, 255, 0}},
        {"bitmap top left", bitmap, 3, {2, display(3)}, {0, 0, 3, 13, 0}},
        {"bitmap top right", bitmap, 3, {12, display(1)}, {0, 0, 4, 14, 0}},
        {"bitmap bottom left", bitmap, 3, {0, display(15)}, {0, 0, 1, 11, 0}},
        {"bitmap bottom right", bitmap, 3, {15, display(8)}, {0, 0, 2, 12, 0}},
        {"bitmap right of its rectangle", bitmap, 3, {16, display(3)}, {0, 0, 0, 0, 0}},
        {"bitmap below its rectangle", bitmap, 3, {3, display(16)}, {0, 0, 0, 0, 0}},
        {"an unknown kind draws nothing", Paint(7, {1, 2, 3, 4}), 3, {5, 5}, {0, 0, 0, 0, 0}, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        PaintSampler sampler;
        sampler.Prepare(c.paint, c.mode, Box(), Frame());
        PaintedPixel p{7, 8, 9, 200, 99};
        EXPECT_EQ(sampler.Sample(c.at.x, c.at.storedRow, c.at.edgeCount, c.at.relativeSum, p), c.draws);
        EXPECT_EQ(p.red, c.expected.red);
        EXPECT_EQ(p.green, c.expected.green);
        EXPECT_EQ(p.blue, c.expected.blue);
        EXPECT_EQ(p.alpha, c.expected.alpha);
        EXPECT_EQ(p.heightTerm, c.expected.heightTerm);
        EXPECT_EQ(sampler.NeedsEdgeDistance(), c.paint.kind == kEdgeRamp);
    }
}

// Drawn with the same matrix as the outline, the bitmap moves and scales with
// its shape: placed at x = 10 at twice its size, through a view at shift 1.
TEST(PaintSampler, TheBitmapFollowsItsShapeThroughTheView) {
    ShapeFrame frame = Frame();
    frame.shift = 1;
    frame.view = ViewTransform::ForRendering({0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, 1);
    frame.placement.scaleX = frame.placement.scaleY = 2;
    frame.placement.translateX = 10;
    PaintSampler sampler;
    sampler.Prepare(Paint(kBitmap, Encode(TwoByTwo(0, 0, 16, 16))), 3, Box(), frame);
    // Pixel x's centre is document x + 0.5, point (x + 0.5 - 10) / 2.
    const int row = kHeight - 1 - 2;  // display row 2: point y 1.25, the top bitmap row
    const std::pair<int, int> columns[] = {{9, 0}, {10, 3}, {25, 3}, {26, 4}, {41, 4}, {42, 0}};
    for (const auto& [x, blue] : columns) {
        PaintedPixel p;
        ASSERT_TRUE(sampler.Sample(x, row, 0, 0, p));
        EXPECT_EQ(p.blue, blue) << "column " << x;
    }
}

// A long gradient: 8000 pixels from end to end, ramp 4096. Half way along, the
// products of the index are about 2^37: they must not wrap.
TEST(PaintSampler, ALongLinearGradientIndexesIn64Bits) {
    ActShape wide = Box();
    wide.boxLeft = 8192 - 4000;
    wide.boxRight = 8192 + 4000;
    ShapeFrame frame = Frame();
    frame.bounds.right = 8000;  // centre column 4000
    ActGradient g = RedToBlue({0, 0, 0, 100, 0});
    PaintSampler sampler;
    sampler.Prepare(Paint(kLinearGradient, Encode(g)), 3, wide, frame);
    PaintedPixel p;
    for (const auto& [x, height] : {std::pair{0, 0}, std::pair{2000, 63}, std::pair{4000, 127},
                                    std::pair{6000, 191}, std::pair{8000, 255}}) {
        ASSERT_TRUE(sampler.Sample(x, 10, 0, 0, p));
        EXPECT_EQ(p.heightTerm, height) << "column " << x;
    }
}

TEST(PaintSampler, ARandomPickRepeatsItsPatternEveryTimeItIsPrepared) {
    ActRandomPickPaint pick;
    pick.count = 3;
    pick.seed = -1234;
    pick.colours.red = {10, 20, 30};
    pick.colours.alpha = {255, 255, 255};
    const ActPaint paint = Paint(kRandomPick, Encode(pick));
    PaintSampler sampler;
    auto draw = [&] {
        sampler.Prepare(paint, 3, Box(), Frame());
        std::vector<int> reds;
        for (int x = 0; x < 64; ++x) {
            PaintedPixel p;
            EXPECT_TRUE(sampler.Sample(x % kWidth, 3, 0, 0, p));
            reds.push_back(p.red);
        }
        return reds;
    };
    const std::vector<int> first = draw();
    EXPECT_EQ(draw(), first);
    for (int red : {10, 20, 30}) EXPECT_NE(std::count(first.begin(), first.end(), red), 0) << red;
    ActRandomPickPaint other = pick;
    other.seed = 99;
    sampler.Prepare(Paint(kRandomPick, Encode(other)), 3, Box(), Frame());
    std::vector<int> reds;
    for (int x = 0; x < 64; ++x) {
        PaintedPixel p;
        sampler.Sample(x % kWidth, 3, 0, 0, p);
        reds.push_back(p.red);
    }
    EXPECT_NE(reds, first);
}

// Paints no writer makes: each draws nothing or reads only what it holds.
TEST(PaintSampler, HostilePaintsDrawNothingOrStayInsideTheirData) {
    auto bytesOf = [](ActBitmapPaint b, std::size_t keep) {
        std::vector<std::uint8_t> data = Encode(b);
        data.resize(keep);
        return data;
    };
    ActBitmapPaint huge = TwoByTwo(0, 0, 16, 16);
    huge.pixels.clear();
    std::vector<std::uint8_t> hugeBytes = bytesOf(huge, kBitmapHeadBytes + 16);
    hugeBytes[4] = hugeBytes[5] = 0;  // width 65536 x height 65536: 2^34 bytes claimed
    hugeBytes[6] = hugeBytes[10] = 1;
    hugeBytes[8] = hugeBytes[9] = 0;
    std::vector<std::uint8_t> negative = Encode(TwoByTwo(0, 0, 16, 16));
    negative[7] = 0xFF;  // width below 0

    ActGradient noStops = RedToBlue({0, 0, 0, 100, 0});
    noStops.stopCount = 0;
    ActRandomPickPaint noColours;
    noColours.count = -2;

    const struct {
        const char* what;
        ActPaint paint;
    } nothing[] = {
        {"flat too short", Paint(kFlat, {1, 2, 3})},
        {"gradient too short", Paint(kLinearGradient, std::vector<std::uint8_t>(kGradientBytes - 1, 2))},
        {"radial too short", Paint(kRadialGradient, {})},
        {"edge ramp too short", Paint(kEdgeRamp, std::vector<std::uint8_t>(10, 2))},
        {"pick too short", Paint(kRandomPick, std::vector<std::uint8_t>(kRandomPickBytes - 1, 1))},
        {"bitmap head cut", Paint(kBitmap, std::vector<std::uint8_t>(kBitmapHeadBytes - 1, 0))},
        {"bitmap pixels cut", Paint(kBitmap, bytesOf(TwoByTwo(0, 0, 16, 16), kBitmapHeadBytes + 15))},
        {"bitmap larger than any data", Paint(kBitmap, hugeBytes)},
        {"bitmap of negative width", Paint(kBitmap, negative)},
        {"gradient without stops", Paint(kLinearGradient, Encode(noStops))},
        {"pick without colours", Paint(kRandomPick, Encode(noColours))},
    };
    for (const auto& c : nothing) {
        SCOPED_TRACE(c.what);
        PaintSampler sampler;
        sampler.Prepare(c.paint, 3, Box(), Frame());
        PaintedPixel p{1, 2, 3, 4, 5};
        EXPECT_FALSE(sampler.Sample(5, 5, 1, 5000, p));
        EXPECT_EQ(p.red + p.green + p.blue + p.alpha + p.heightTerm, 0);
        EXPECT_FALSE(sampler.Draws());
        EXPECT_FALSE(sampler.NeedsEdgeDistance());
    }

    // Counts beyond the 16 slots read only the slots there are.
    ActRandomPickPaint many;
    many.count = 32767;
    many.colours.red.fill(77);
    PaintSampler sampler;
    sampler.Prepare(Paint(kRandomPick, Encode(many)), 3, Box(), Frame());
    for (int i = 0; i < 200; ++i) {
        PaintedPixel p;
        ASSERT_TRUE(sampler.Sample(i % kWidth, 1, 0, 0, p));
        ASSERT_EQ(p.red, 77);
    }
    // A rectangle of no width or height paints transparent black everywhere.
    for (const ActBitmapPaint& flat : {TwoByTwo(0, 0, 0, 16), TwoByTwo(0, 5, 16, 5)}) {
        sampler.Prepare(Paint(kBitmap, Encode(flat)), 3, Box(), Frame());
        PaintedPixel p{9, 9, 9, 9, 9};
        EXPECT_TRUE(sampler.Sample(0, kHeight - 1, 0, 0, p));
        EXPECT_EQ(p.red + p.green + p.blue + p.alpha, 0);
    }
    // A radial gradient flattened to no height has nothing to divide by.
    sampler.Prepare(Paint(kRadialGradient, Encode(RedToBlue({0, 0, 0, 100, -10}))), 3, Box(), Frame());
    PaintedPixel p;
    EXPECT_TRUE(sampler.Sample(30, 10, 0, 0, p));
    EXPECT_EQ(p.red, 255);
    // Hostile percentages and scales keep the geometry finite.
    ActShape wild = Box();
    wild.boxLeft = -32768;
    wild.boxRight = 32767;
    ShapeFrame frame = Frame();
    frame.placement.scaleX = 1e30;
    frame.placement.angle = std::numeric_limits<double>::quiet_NaN();
    for (const int kind : {kLinearGradient, kRadialGradient}) {
        sampler.Prepare(Paint(kind, Encode(RedToBlue({32767, -32768, 32767, 32767, -32768}))), 3, wild, frame);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kWidth - 1, kHeight - 1}}) {
            EXPECT_TRUE(sampler.Sample(x, y, 0, 0, p));
            EXPECT_GE(p.alpha, 128);  // between the two stops' alphas
            EXPECT_LE(p.alpha, 255);
        }
    }
}

}  // namespace
}  // namespace canvora::act
