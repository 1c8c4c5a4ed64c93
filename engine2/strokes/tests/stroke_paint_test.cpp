// StrokeRenderer::Paint: grid and border strokes, held byte for byte to the
// plain reference painting, and the behaviours a reader can check by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine2/strokes/stroke_renderer.h"
#include "engine2/strokes/tests/stroke_reference.h"
#include "engine2/strokes/tests/stroke_scene.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine2::testing {
namespace {

using imaging::testing::BusyByte;
using imaging::testing::ByteAt;
using imaging::testing::MakeBusyPicture;
using imaging::testing::PaintPixels;
using imaging::testing::StoredRows;

LevelTable Ramp(int from, int to) {
    LevelTable t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(from + (to - from) * i / 255);
    return t;
}

LevelTable Constant(int v) {
    LevelTable t{};
    t.fill(static_cast<std::uint8_t>(v));
    return t;
}

// Eight low colours at distance 20 per index step, lightness 120 + 2 per index.
struct EightColours {
    EightColours() {
        for (int a = 0; a < 8; ++a) {
            entries[a].lightness = static_cast<std::uint8_t>(120 + 2 * a);
            for (int b = 0; b < 8; ++b) distance[a * 8 + b] = static_cast<std::uint8_t>(std::min(255, 20 * std::abs(a - b)));
        }
    }
    RegionColors Regions() const { return {8, distance.data(), entries.data()}; }

    std::array<std::uint8_t, 64> distance{};
    std::array<LowColor, 8> entries{};
};

// A busy picture over regions of indices 0..7 with ragged borders, a focus
// plane rising across the canvas and a busy back canvas.
void PaintBusyScene(StrokeScene& scene) {
    const int w = scene.context.canvasWidth;
    MakeBusyPicture(scene.front, w, scene.context.canvasHeight, 24, 1);
    MakeBusyPicture(scene.back, w, scene.context.canvasHeight, 24, 2);
    PaintPixels(scene.focus, [&](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(x * 255 / (w - 1) ^ (y & 8)); });
    PaintPixels(scene.index, [](int x, int y, std::uint8_t* p) {
        const int wobble = BusyByte(0, y, 0) % 7;
        *p = static_cast<std::uint8_t>(((x + wobble) / 13 + (y / 17) * 3) % 8);
    });
}

enum class BrushKind { Tall, Wide, Bristle };

std::unique_ptr<Image> TestBrush(BrushKind kind) {
    auto made = std::make_unique<Image>();
    Image& brush = *made;
    switch (kind) {
        case BrushKind::Tall:  // round-ended, a texture of stripes
            MakeBrush(brush, 7, 15, [](int x, int y) { return (x - 3) * (x - 3) + (y - 7) * (y - 7) / 4 <= 12 ? 161 + 6 * x : 9; },
                      [](int x, int y) { return 60 + 20 * ((x + y) % 6); });
            break;
        case BrushKind::Wide:
            MakeBrush(brush, 13, 5, [](int x, int y) { return y == 0 && x > 9 ? 0 : 101 + 11 * y; },
                      [](int x, int) { return 200 - 9 * x; });
            break;
        case BrushKind::Bristle:  // hairs with gaps and uneven load
            MakeBrush(brush, 9, 12, [](int x, int y) { return x % 3 == 2 ? 21 : 241 - 13 * (y % 5); },
                      [](int x, int y) { return BusyByte(x, y, 1); });
            break;
    }
    return made;
}

struct PaintCase {
    std::string name;
    BrushKind brush;
    std::function<void(StrokePass&, StrokeCurves&)> set;
};

// Tables the cases point their curves at.
const LevelTable kRising = Ramp(0, 255);
const LevelTable kFalling = Ramp(255, 0);
const LevelTable kHalf = Constant(128);
const LevelTable kVariance = Ramp(90, 60);
const LevelTable kLeast = Ramp(0, 70);

std::vector<PaintCase> PaintCases() {
    return {
        {"grid defaults", BrushKind::Tall, [](StrokePass& p, StrokeCurves&) { p.stepX = p.stepY = 0.5; }},
        {"grid scan 1 without anti-alias, jitter and wave", BrushKind::Tall,
         [](StrokePass& p, StrokeCurves&) {
             p.direction = 1, p.antiAlias = 0, p.randX = 0.8, p.randY = 1.5, p.waveAmp = 0.4, p.waveFrq = 2;
         }},
        {"grid scan 2 wide brush, region only, dropped lines", BrushKind::Wide,
         [](StrokePass& p, StrokeCurves& c) {
             p.direction = 2, p.maskMode = 1, p.minSkip = 0.2, p.maxSkip = 0.7, p.skipVec = 2, p.waveAmp = 0.7;
             c.skipProb = &kRising;
         }},
        {"grid scan 3 region colour everywhere, texture, escape, contrast", BrushKind::Bristle,
         [](StrokePass& p, StrokeCurves& c) {
             p.direction = 3, p.maskMode = 2, p.escapeIndex = 4, p.escWight = 90, p.contrastMode = 1, p.texPow = 2.5;
             p.waveAmp = 0.3, p.stepX = 0.7;
             c.texture = &kFalling, c.contrast = &kFalling;
         }},
        {"grid colour tables and colour jitter", BrushKind::Tall,
         [](StrokePass& p, StrokeCurves& c) {
             p.contrastMode = 2, p.addH = 10, p.randH = 5, p.randLU = 20, p.randLD = 15, p.addC = 10, p.addL = -8;
             p.randRGB = 12, p.noiseF = 30, p.randX = 0.5;
             c.contrast = &kRising;
         }},
        {"grid focus, lightness and variance windows", BrushKind::Bristle,
         [](StrokePass& p, StrokeCurves& c) {
             p.minF = 20, p.maxF = 200, p.minL = 40, p.maxL = 200, p.ditherDiv = 2, p.stepX = p.stepY = 0.4;
             c.maxVariance = &kVariance, c.minVariance = &kLeast;
         }},
        {"grid narrow lightness window, dithered", BrushKind::Tall,
         [](StrokePass& p, StrokeCurves&) { p.minL = 125, p.maxL = 131, p.ditherDiv = 8, p.stepX = p.stepY = 0.3; }},
        {"grid peripheral probability", BrushKind::Wide,
         [](StrokePass& p, StrokeCurves& c) {
             p.prob = 0.6, p.stepX = p.stepY = 0.3, p.randX = p.randY = 1.0;
             c.peripheralProb = &kFalling;
         }},
        {"grid wave far off the canvas", BrushKind::Wide,
         [](StrokePass& p, StrokeCurves&) { p.waveAmp = 3.0, p.waveFrq = 0.7, p.direction = 1; }},
        {"borders on the left", BrushKind::Tall,
         [](StrokePass& p, StrokeCurves&) { p.twistMode = 1, p.twistDiff = 10, p.twistStep = 100, p.minL = 123, p.maxL = 131; }},
        {"borders on the right, close colours only, length and step curves", BrushKind::Bristle,
         [](StrokePass& p, StrokeCurves& c) {
             p.twistMode = 2, p.maskMode = 1, p.twistDiff = 25, p.minL = 20;
             c.twistLength = &kRising, c.twistStep = &kFalling;
         }},
        {"borders both sides of a wide brush, smoothed", BrushKind::Wide,
         [](StrokePass& p, StrokeCurves&) { p.twistMode = 3, p.twistSmooth = 4, p.twistStep = 60, p.antiAlias = 0; }},
        {"borders of a wide brush inside a focus window: lines without marks passed over", BrushKind::Wide,
         [](StrokePass& p, StrokeCurves&) { p.twistMode = 3, p.twistDiff = 5, p.minF = 120; }},
        {"borders with colour tables, contrast, texture and escape", BrushKind::Tall,
         [](StrokePass& p, StrokeCurves& c) {
             p.twistMode = 3, p.addL = 30, p.addH = 40, p.contrastMode = 1, p.escapeIndex = 2, p.escWight = 40;
             p.minF = 30, p.maxL = 180;
             c.contrast = &kHalf, c.texture = &kRising;
         }},
    };
}

TEST(StrokePaintTest, EveryModeMatchesThePlainPaintingByteForByte) {
    for (const PaintCase& c : PaintCases()) {
        SCOPED_TRACE(c.name);
        StrokeScene scene(72, 56);
        PaintBusyScene(scene);
        EightColours colours;
        StrokeRenderer renderer(&scene.context);
        c.set(renderer.pass, renderer.curves);
        renderer.sources.front = &scene.front;
        renderer.sources.back = &scene.back;
        renderer.sources.regions = colours.Regions();

        Image expected;
        expected.Copy(&scene.back);
        ASSERT_EQ(renderer.Prepare(*TestBrush(c.brush)), 1);
        ReferencePaint(renderer, scene.context, renderer.pass, renderer.curves, colours.Regions(), scene.front,
                       expected);
        const auto before = StoredRows(scene.back);
        ASSERT_EQ(renderer.Paint(), 1);
        EXPECT_NE(StoredRows(scene.back), before) << "the case paints something";
        EXPECT_EQ(StoredRows(scene.back), StoredRows(expected));
    }
}

TEST(StrokePaintTest, TwoEqualPassesPaintTheSameStrokes) {
    for (const PaintCase& c : PaintCases()) {
        SCOPED_TRACE(c.name);
        StrokeScene scene(72, 56);
        PaintBusyScene(scene);
        EightColours colours;
        Image first;
        first.Copy(&scene.back);
        StrokeRenderer renderer(&scene.context);
        c.set(renderer.pass, renderer.curves);
        renderer.sources = {nullptr, "", &scene.front, &first, colours.Regions()};
        ASSERT_EQ(renderer.Prepare(*TestBrush(c.brush)), 1);
        ASSERT_EQ(renderer.Paint(), 1);
        // A second pass on a fresh canvas, prepared again.
        renderer.sources.back = &scene.back;
        ASSERT_EQ(renderer.Prepare(*TestBrush(c.brush)), 1);
        ASSERT_EQ(renderer.Paint(), 1);
        EXPECT_EQ(StoredRows(scene.back), StoredRows(first));
    }
}

TEST(StrokePaintTest, TheNoiseDrawIsMadeThoughItsValueIsNotUsed) {
    // Without the draw a NoiseF pass would paint exactly as one without; with
    // it every later stroke takes the next numbers of the sequence.
    std::vector<std::uint8_t> painted[2];
    for (const int noise : {0, 40}) {
        StrokeScene scene(72, 56);
        PaintBusyScene(scene);
        StrokeRenderer renderer(&scene.context);
        renderer.sources.front = &scene.front;
        renderer.sources.back = &scene.back;
        renderer.pass.noiseF = noise;
        renderer.pass.randX = renderer.pass.randY = 1.0;
        ASSERT_EQ(renderer.Prepare(*TestBrush(BrushKind::Tall)), 1);
        ASSERT_EQ(renderer.Paint(), 1);
        painted[noise != 0] = StoredRows(scene.back);
    }
    EXPECT_NE(painted[0], painted[1]);
}

// A 24 x 24 canvas whose outer two pixels are out of focus (255 against a
// window up to 200), and an 8 x 8 brush on a grid of 8: of the 25 grid
// positions only the one at (12, 12) keeps its footprint (rows and columns
// 9..16) off the ring, so a pass paints exactly one stroke.
struct OneStroke {
    OneStroke() : scene(24, 24), renderer(&scene.context) {
        PaintPixels(scene.focus, [](int x, int y, std::uint8_t* p) {
            *p = std::min({x, y, 23 - x, 23 - y}) < 2 ? 255 : 100;
        });
        MakeBrush(brush, 8, 8, [](int, int) { return 255; }, [](int, int) { return 128; });
        renderer.pass.direction = 1;
        renderer.pass.maxF = 200;
        renderer.sources.front = &scene.front;
        renderer.sources.back = &scene.back;
    }
    // Pixels of the back canvas that are not black any more.
    std::vector<std::pair<int, int>> Painted() const {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (ByteAt(scene.back, x, y, 0) || ByteAt(scene.back, x, y, 1) || ByteAt(scene.back, x, y, 2))
                    out.emplace_back(x, y);
        return out;
    }
    int Paint() {
        if (!renderer.Prepare(brush)) return 0;
        return renderer.Paint();
    }

    StrokeScene scene;
    StrokeRenderer renderer;
    Image brush;
};

TEST(StrokePaintTest, OneFootprintPixelOutOfFocusRejectsTheWholeStroke) {
    OneStroke one;
    one.scene.front.Fill(200, 150, 100);
    ASSERT_EQ(one.Paint(), 1);
    ASSERT_EQ(one.Painted().size(), 64u) << "the fixture paints its one stroke";
    EXPECT_EQ(one.Painted().front(), (std::pair{9, 9}));

    for (const auto& [x, y, focus] : {std::tuple{16, 16, 201}, std::tuple{9, 12, 255}, std::tuple{12, 9, 0}}) {
        OneStroke off;
        off.scene.front.Fill(200, 150, 100);
        off.renderer.pass.minF = 10;
        PaintPixels(off.scene.focus, [&](int px, int py, std::uint8_t* p) {
            if (px == x && py == y) *p = static_cast<std::uint8_t>(focus);
        });
        ASSERT_EQ(off.Paint(), 1);
        EXPECT_TRUE(off.Painted().empty()) << "focus " << focus << " at " << x << "," << y;
    }
}

TEST(StrokePaintTest, LineZeroIsNeverDroppedAndNoTwoNeighboursAre) {
    OneStroke one;
    one.scene.front.Fill(200, 150, 100);
    static const LevelTable always = Constant(255);
    // Every draw falls below the threshold 65536: each line that may be dropped is.
    one.renderer.pass.minSkip = one.renderer.pass.maxSkip = 1.0;
    one.renderer.pass.skipVec = 1;
    one.renderer.curves.skipProb = &always;
    ASSERT_EQ(one.Paint(), 1);
    // The square brush is cut into columns. Lines 0, 2, 4, 6 stay and close
    // up on columns 9..12; each dropped line moves the rest one row down.
    // The stroke right of it, at (20, 12), now closes up on columns 17..20,
    // clear of the ring, and is painted too.
    std::vector<std::pair<int, int>> expected;
    for (const int left : {9, 17})
        for (int k = 0; k < 4; ++k)
            for (int y = 9 - k; y < 17 - k; ++y) expected.emplace_back(left + k, y);
    std::sort(expected.begin(), expected.end(), [](auto a, auto b) { return std::pair{a.second, a.first} < std::pair{b.second, b.first}; });
    EXPECT_EQ(one.Painted(), expected);
}

TEST(StrokePaintTest, MaskModesChooseWhereTheColourComesFromAndWhereItGoes) {
    // Region 1 left of column 14 (red), region 2 from there (blue); the
    // stroke's centre (12, 12) lies in region 1, its columns 9..16 in both.
    struct Case {
        int maskMode;
        std::size_t painted;
        int red, blue;  // the colour laid on the stroke's left column
    };
    for (const Case c : {Case{0, 64, (200 * 5) / 8, (200 * 3) / 8}, Case{1, 40, 200, 0}, Case{2, 64, 200, 0}}) {
        OneStroke one;
        PaintPixels(one.scene.front, [](int x, int, std::uint8_t* p) {
            p[0] = x < 14 ? 0 : 200;
            p[2] = x < 14 ? 200 : 0;
        });
        PaintPixels(one.scene.index, [](int x, int, std::uint8_t* p) { *p = x < 14 ? 1 : 2; });
        one.renderer.pass.maskMode = c.maskMode;
        ASSERT_EQ(one.Paint(), 1);
        EXPECT_EQ(one.Painted().size(), c.painted) << "mask mode " << c.maskMode;
        // Weight 255: the pixel moves 255/256 of the way from black.
        EXPECT_EQ(ByteAt(one.scene.back, 9, 12, 2), c.red * 255 / 256) << "mask mode " << c.maskMode;
        EXPECT_EQ(ByteAt(one.scene.back, 9, 12, 0), c.blue * 255 / 256) << "mask mode " << c.maskMode;
        EXPECT_EQ(ByteAt(one.scene.back, 16, 12, 2) != 0, c.maskMode != 1) << "mask mode " << c.maskMode;
    }
}

TEST(StrokePaintTest, ProbabilityZeroLetsAPositionThroughOnlyOnADrawOfZero) {
    StrokeScene scene(72, 56);
    PaintBusyScene(scene);
    StrokeRenderer renderer(&scene.context);
    renderer.sources.front = &scene.front;
    renderer.sources.back = &scene.back;
    renderer.pass.prob = 0;
    renderer.pass.stepX = renderer.pass.stepY = 0.3;
    ASSERT_EQ(renderer.Prepare(*TestBrush(BrushKind::Tall)), 1);
    EXPECT_EQ(renderer.Prob32(), 0u) << "only a draw of exactly 0 is not above it";
    const auto before = StoredRows(scene.back);
    ASSERT_EQ(renderer.Paint(), 1);
    EXPECT_EQ(StoredRows(scene.back), before) << "no draw of this sequence is 0";
}

TEST(StrokePaintTest, FootprintSumsOfLargeBrushesDoNotOverflow) {
    // 150 x 150 white pixels: the sum of R² + G² + B² is 4.4e9. A uniform
    // footprint has variance 0, so a maximum variance of 0 keeps the strokes.
    StrokeScene scene(200, 200);
    scene.front.Fill(255, 255, 255);
    static const LevelTable none = Constant(0);
    StrokeRenderer renderer(&scene.context);
    renderer.sources.front = &scene.front;
    renderer.sources.back = &scene.back;
    renderer.curves.maxVariance = &none;
    Image brush;
    MakeBrush(brush, 150, 150, [](int, int) { return 255; }, [](int, int) { return 128; });
    ASSERT_EQ(renderer.Prepare(brush), 1);
    ASSERT_EQ(renderer.Paint(), 1);
    EXPECT_EQ(ByteAt(scene.back, 100, 100, 1), 254);
}

TEST(StrokePaintTest, WaveStartsOfBrushesWithThousandsOfLinesStayInTheTable) {
    // 6000 lines: a draw of 65535 x 6L passes 32 bits.
    StrokeScene scene(40, 40);
    PaintBusyScene(scene);
    StrokeRenderer renderer(&scene.context);
    renderer.sources.front = &scene.front;
    renderer.sources.back = &scene.back;
    renderer.pass.waveAmp = 2;
    renderer.pass.stepY = 0.05;
    Image brush;
    MakeBrush(brush, 2, 6000, [](int, int) { return 255; }, [](int, int) { return 128; });
    ASSERT_EQ(renderer.Prepare(brush), 1);
    Image expected;
    expected.Copy(&scene.back);
    ReferencePaint(renderer, scene.context, renderer.pass, renderer.curves, {}, scene.front, expected);
    ASSERT_EQ(renderer.Paint(), 1);
    EXPECT_EQ(StoredRows(scene.back), StoredRows(expected));
}

TEST(StrokePaintTest, HueShiftsBeyondOneTurnStayOnTheCircle) {
    // Hue 246 shifted by 250 and jittered up by 10 is 506: two turns less 4
    // steps past red, not a hue of 254 that converts to black.
    StrokeScene scene(40, 40);
    scene.front.Fill(255, 0, 40);
    scene.back.Fill(128, 128, 128);
    StrokeRenderer renderer(&scene.context);
    renderer.sources.front = &scene.front;
    renderer.sources.back = &scene.back;
    renderer.pass.addH = 250;
    renderer.pass.randH = 10;
    renderer.pass.stepX = renderer.pass.stepY = 0.5;
    ASSERT_EQ(renderer.Prepare(*TestBrush(BrushKind::Tall)), 1);
    ASSERT_EQ(renderer.Paint(), 1);
    int black = 0, painted = 0;
    for (int y = 8; y < 32; ++y)
        for (int x = 8; x < 32; ++x) {
            const int sum = ByteAt(scene.back, x, y, 0) + ByteAt(scene.back, x, y, 1) + ByteAt(scene.back, x, y, 2);
            painted += sum != 3 * 128;
            black += sum < 60;
        }
    EXPECT_EQ(black, 0);
    EXPECT_GT(painted, 0);
}

TEST(StrokePaintTest, ACancelStopsAfterTheFirstGridRow) {
    StrokeScene scene(72, 56);
    PaintBusyScene(scene);
    StrokeRenderer renderer(&scene.context);
    renderer.sources.front = &scene.front;
    renderer.sources.back = &scene.back;
    renderer.pass.direction = 1;
    ASSERT_EQ(renderer.Prepare(*TestBrush(BrushKind::Tall)), 1);
    const auto before = StoredRows(scene.back);
    scene.cancel = 1;
    ASSERT_EQ(renderer.Paint(), 1);
    // The first row of strokes lies around row -6 (extent 13) and reaches
    // row 0 at most: only the bottom rows may change.
    const auto after = StoredRows(scene.back);
    const std::size_t rowBytes = static_cast<std::size_t>(scene.back.rowBytes);
    EXPECT_NE(after, before);
    EXPECT_TRUE(std::equal(after.begin() + 8 * rowBytes, after.end(), before.begin() + 8 * rowBytes));
}

// Border strokes over indices that carry the mark bits themselves: the
// regions 3 and 5 painted again as 67 and 197 (bits 6 and 7 set) give the
// same strokes, and the index map keeps every byte.
TEST(StrokePaintTest, BorderStrokesLeaveTheIndexMapAsItWasWhateverItsIndices) {
    std::vector<std::uint8_t> painted[2];
    for (const int high : {0, 1}) {
        StrokeScene scene(72, 56);
        PaintBusyScene(scene);
        const int a = high ? 67 : 3, b = high ? 197 : 5;
        PaintPixels(scene.index, [&](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(x + (y % 7) / 3 < 36 ? a : b); });
        // 200 colours: a and b far apart and lit; the rest unused.
        std::vector<std::uint8_t> distance(200 * 200, 0);
        std::vector<LowColor> entries(200);
        for (int i = 0; i < 200; ++i)
            for (int k = 0; k < 200; ++k) distance[i * 200 + k] = i == k ? 0 : 90;
        entries[a].lightness = entries[b].lightness = 120;
        StrokeRenderer renderer(&scene.context);
        renderer.pass.twistMode = 3;
        renderer.pass.twistDiff = 20;
        renderer.sources = {nullptr, "", &scene.front, &scene.back, {200, distance.data(), entries.data()}};
        const auto indexBefore = StoredRows(scene.index);
        const auto before = StoredRows(scene.back);
        ASSERT_EQ(renderer.Prepare(*TestBrush(BrushKind::Tall)), 1);
        ASSERT_EQ(renderer.Paint(), 1);
        EXPECT_EQ(StoredRows(scene.index), indexBefore);
        painted[high] = StoredRows(scene.back);
        EXPECT_NE(painted[high], before) << "the border is stroked";
    }
    EXPECT_EQ(painted[1], painted[0]);
}

// A border path is smoothed at most once per point: a TwistSmooth beyond the
// longest path (15 points, the brush's lines) paints as one of 15, also one
// beyond any number, which once kept a pass smoothing for hours.
TEST(StrokePaintTest, BorderSmoothingStopsAtThePathsLength) {
    auto paint = [](int twistSmooth) {
        StrokeScene scene(72, 56);
        PaintBusyScene(scene);
        EightColours colours;
        StrokeRenderer renderer(&scene.context);
        renderer.pass.twistMode = 3;
        renderer.pass.twistSmooth = twistSmooth;
        renderer.sources = {nullptr, "", &scene.front, &scene.back, colours.Regions()};
        EXPECT_EQ(renderer.Prepare(*TestBrush(BrushKind::Tall)), 1);
        EXPECT_EQ(renderer.Lines(), 15);
        EXPECT_EQ(renderer.Paint(), 1);
        EXPECT_GT(renderer.PaintedStrokes(), 0);
        return StoredRows(scene.back);
    };
    const auto fifteen = paint(15);
    ASSERT_NE(paint(2), fifteen) << "the fixture's paths are long enough for the smoothing to show";
    ASSERT_EQ(paint(64), fifteen);
    EXPECT_EQ(paint(INT_MAX), fifteen);
}

TEST(StrokePaintTest, BorderStrokesWithoutRegionsPaintNothing) {
    StrokeScene scene(72, 56);
    PaintBusyScene(scene);
    EightColours colours;
    for (const RegionColors regions : {RegionColors{}, RegionColors{8, nullptr, colours.entries.data()},
                                       RegionColors{0, colours.distance.data(), colours.entries.data()}}) {
        StrokeRenderer renderer(&scene.context);
        renderer.pass.twistMode = 3;
        renderer.sources = {nullptr, "", &scene.front, &scene.back, regions};
        const auto before = StoredRows(scene.back);
        ASSERT_EQ(renderer.Prepare(*TestBrush(BrushKind::Tall)), 1);
        EXPECT_EQ(renderer.Paint(), 1);
        EXPECT_EQ(StoredRows(scene.back), before);
    }
}

TEST(StrokePaintTest, ShortOrWeakBorderPathsPaintNothing) {
    struct Case {
        std::string name;
        int borderRows;          // rows of the border (a path needs 3 points)
        const LevelTable* length;  // strength = length[...] + 1
        bool paints;
    };
    static const LevelTable weak = Constant(23), strong = Constant(24);
    for (const Case& c : {Case{"two rows", 2, nullptr, false}, Case{"three rows", 3, nullptr, true},
                          Case{"strength 24", 12, &weak, false}, Case{"strength 25", 12, &strong, true}}) {
        StrokeScene scene(40, 40);
        PaintBusyScene(scene);
        // Index 1 in a block of borderRows rows at columns 20.., index 0 elsewhere.
        PaintPixels(scene.index, [&](int x, int y, std::uint8_t* p) { *p = x >= 20 && y >= 10 && y < 10 + c.borderRows; });
        EightColours colours;
        StrokeRenderer renderer(&scene.context);
        renderer.pass.twistMode = 1;
        renderer.curves.twistLength = c.length;
        renderer.sources = {nullptr, "", &scene.front, &scene.back, colours.Regions()};
        const auto before = StoredRows(scene.back);
        ASSERT_EQ(renderer.Prepare(*TestBrush(BrushKind::Tall)), 1);
        ASSERT_EQ(renderer.Paint(), 1);
        EXPECT_EQ(StoredRows(scene.back) != before, c.paints) << c.name;
    }
}

}  // namespace
}  // namespace canvora::engine2::testing
