// StrokeRenderer::Prepare and BuildWave: how a brush is cut into lines and
// what the pass parameters become.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine2/strokes/stroke_renderer.h"
#include "engine2/strokes/tests/stroke_scene.h"
#include "imaging/testing/test_pictures.h"
#include "platform/message_recorder.h"

namespace canvora::engine2::testing {
namespace {

using imaging::testing::StoredRows;

// Every shape byte is 255, well above the limit of 32, so each pixel becomes a stamp pixel, and
// lines, extents and pixel count follow from w and h alone. The flat texture 128 is the value
// TexPow leaves unchanged.
std::unique_ptr<Image> SolidBrush(int w, int h) {
    auto brush = std::make_unique<Image>();
    MakeBrush(*brush, w, h, [](int, int) { return 255; }, [](int, int) { return 128; });
    return brush;
}

TEST(StrokePrepareTest, TheLongerSideGivesTheLinesAndSevenTimesAsManyWaveEntries) {
    StrokeScene scene(32, 32);
    StrokeRenderer renderer(&scene.context);
    struct Case {
        int w, h;
        bool vertical;
    };
    // The 7 x 7 brush settles the tie: equal sides give a horizontal brush, so only a strictly
    // taller one is vertical.
    for (const Case c : {Case{20, 100, true}, Case{100, 20, false}, Case{7, 7, false}}) {
        const auto brush = SolidBrush(c.w, c.h);
        ASSERT_EQ(renderer.Prepare(*brush), 1);
        EXPECT_EQ(renderer.Vertical(), c.vertical) << c.w << "x" << c.h;
        EXPECT_EQ(renderer.Lines(), std::max(c.w, c.h));
        EXPECT_EQ(renderer.WaveEntries(), 7 * std::max(c.w, c.h));
        EXPECT_EQ(renderer.PixelCount(), c.w * c.h);
        EXPECT_EQ(renderer.ExtentX(), c.w);
        EXPECT_EQ(renderer.ExtentY(), c.h);
    }
}

// Stored rows of a 4 x 6 brush (vertical: the rows are the lines):
//   row 0: . 200 200 .      two pixels above 32
//   row 1: nothing above 32
//   row 2: 100 20 32 100    20 and 32 lie between painted pixels: still stamped
//   row 3: . . 40 .
//   rows 4, 5: nothing
constexpr int kShape[6][4] = {{0, 201, 201, 0}, {31, 0, 21, 0}, {101, 21, 32, 101}, {0, 0, 41, 0}, {}, {}};

std::unique_ptr<Image> LineBrush() {
    auto brush = std::make_unique<Image>();
    MakeBrush(*brush, 4, 6, [](int x, int y) { return kShape[y][x]; }, [](int x, int y) { return 100 + 10 * x + y; });
    return brush;
}

TEST(StrokePrepareTest, LinesRunFromTheFirstToTheLastPaintedPixelAroundTheCentroid) {
    StrokeScene scene(32, 32);
    StrokeRenderer renderer(&scene.context);
    ASSERT_EQ(renderer.Prepare(*LineBrush()), 1);
    ASSERT_TRUE(renderer.Vertical());
    ASSERT_EQ(renderer.Lines(), 6);
    // 7 stamp pixels; x of the five above 32 sums to 1+2+0+3+2 = 8, y to 0+0+2+2+3 = 7:
    // the centroid is (8/7, 7/7) = (1, 1), over the count of all stamp pixels.
    EXPECT_EQ(renderer.PixelCount(), 7);
    EXPECT_EQ(renderer.AlongOffset(), -1);
    // A length spans from the first to the last pixel above 32, gaps included: row 2 has only two
    // such pixels, at columns 0 and 3, yet length 4. The lengths add up to the 7 stamp pixels.
    const int lengths[6] = {2, 0, 4, 1, 0, 0};
    // Each start is the first painted column minus the centroid column 1, so row 3, painted at
    // column 2, starts at 1. An empty line counts as starting at column 0 and gets -1.
    const int starts[6] = {1 - 1, 0 - 1, 0 - 1, 2 - 1, 0 - 1, 0 - 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(renderer.LineLength(i), lengths[i]) << "line " << i;
        EXPECT_EQ(renderer.LineStart(i), starts[i]) << "line " << i << ": an empty line keeps its place";
    }
    EXPECT_EQ(renderer.ExtentX(), 4);
    // The extent ends at the last line that holds paint: rows 0 to 3 give 4, and the empty rows 4
    // and 5 add nothing, although Lines() still counts them.
    EXPECT_EQ(renderer.ExtentY(), 4);
    const int weights[4] = {101, 21, 32, 101};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(renderer.StampWeight(2, j), weights[j]);
        EXPECT_EQ(renderer.StampTexture(2, j), 100 + 10 * j + 2);
    }
    EXPECT_EQ(renderer.StampWeight(0, 0), 201);
    EXPECT_EQ(renderer.StampTexture(3, 0), 100 + 20 + 3);
}

TEST(StrokePrepareTest, AHorizontalBrushIsCutIntoColumns) {
    StrokeScene scene(32, 32);
    StrokeRenderer renderer(&scene.context);
    // The 4 x 6 brush turned: 6 wide, 4 high, column c holding row c above.
    Image brush;
    // Swapping the indices into kShape makes column c the former row c, so lengths, starts and
    // offset must come out as in the vertical case, now with the lines counted along x.
    MakeBrush(brush, 6, 4, [](int x, int y) { return kShape[x][y]; }, [](int, int) { return 128; });
    ASSERT_EQ(renderer.Prepare(brush), 1);
    EXPECT_FALSE(renderer.Vertical());
    EXPECT_EQ(renderer.AlongOffset(), -1);
    EXPECT_EQ(renderer.LineLength(2), 4);
    EXPECT_EQ(renderer.LineStart(3), 1);
    EXPECT_EQ(renderer.ExtentX(), 4);
    EXPECT_EQ(renderer.ExtentY(), 4);
}

TEST(StrokePrepareTest, WightAndTexPowScaleTheStampBytes) {
    StrokeScene scene(32, 32);
    StrokeRenderer renderer(&scene.context);
    Image brush;
    MakeBrush(brush, 3, 1, [](int x, int) { return x == 0 ? 201 : 101; }, [](int x, int) { return x == 0 ? 200 : 100; });
    struct Case {
        double wight, texPow;
        int weight0, weight1, texture0, texture1;
    };
    // Products are cut, not rounded: 201 * 0.5 = 100.5 gives 100. The texture moves away from 128:
    // with TexPow 2, 100 becomes 128 - 28 * 2 = 72, and 200 becomes 272, held at 255.
    const Case cases[] = {
        {1.0, 1.0, 201, 101, 200, 100},
        {0.5, 1.0, 100, 50, 200, 100},   // weights halved
        {0.0, 1.0, 0, 0, 200, 100},
        {1.0, 0.0, 201, 101, 128, 128},  // no texture contrast
        {1.0, 2.0, 201, 101, 255, 72},   // doubled around 128, limited to a byte
        {3.0, 20.0, 201, 101, 255, 0},   // Wight and TexPow limited to 1 and 10
    };
    for (const Case& c : cases) {
        renderer.pass.wight = c.wight;
        renderer.pass.texPow = c.texPow;
        // Prepare returns 1 even with Wight 0, so the stamp pixels are chosen by the brush's own
        // bytes and not by the scaled weights.
        ASSERT_EQ(renderer.Prepare(brush), 1);
        EXPECT_EQ(renderer.StampWeight(0, 0), c.weight0) << c.wight << " " << c.texPow;
        EXPECT_EQ(renderer.StampWeight(0, 1), c.weight1);
        EXPECT_EQ(renderer.StampTexture(0, 0), c.texture0);
        EXPECT_EQ(renderer.StampTexture(0, 1), c.texture1);
    }
}

TEST(StrokePrepareTest, GridJitterAndProbabilityFromThePass) {
    StrokeScene scene(32, 32);
    StrokeRenderer renderer(&scene.context);
    const auto brush = SolidBrush(10, 20);
    struct Case {
        double stepX, stepY, randX, randY, prob;
        int gridX, gridY, jitterX, jitterY;
        std::uint32_t prob32;
    };
    // The extents are 10 x 20. In the third case 10 * 0.55 = 5.5 is cut to a grid of 5 and the
    // jitter 5 * 0.5 = 2.5 to 2, while JitterY, 10 * 2.0 = 20, is wider than its grid step.
    const Case cases[] = {
        {1.0, 1.0, 0, 0, 1.0, 10, 20, 0, 0, 0xFFFFFFFFu},
        {0.0, 0.0, 0, 0, 0.0, 1, 1, 0, 0, 0u},  // a step of 0 is one pixel
        {0.55, 0.5, 0.5, 2.0, 0.5, 5, 10, 2, 20, 0x7FFFFFFFu},
        // Limited to the keys' ranges: StepX and StepY 0..4, Prob 0..1.
        {-1.0, 1e300, 0, 0, 2.0, 1, 80, 0, 0, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        renderer.pass.stepX = c.stepX;
        // The limit has to come before the conversion to int: 1e300 does not fit one, and
        // converting it is undefined in C++. Held at 4 it gives 4 * 20 = 80.
        renderer.pass.stepY = c.stepY;
        renderer.pass.randX = c.randX;
        renderer.pass.randY = c.randY;
        renderer.pass.prob = c.prob;
        ASSERT_EQ(renderer.Prepare(*brush), 1);
        EXPECT_EQ(renderer.GridX(), c.gridX) << c.stepX;
        EXPECT_EQ(renderer.GridY(), c.gridY) << c.stepY;
        EXPECT_EQ(renderer.JitterX(), c.jitterX);
        EXPECT_EQ(renderer.JitterY(), c.jitterY);
        EXPECT_EQ(renderer.Prob32(), c.prob32) << c.prob;
    }
}

TEST(StrokePrepareTest, OnlyAPositiveShiftOrJitterSwitchesTheColourTablesOn) {
    StrokeScene scene(32, 32);
    StrokeRenderer renderer(&scene.context);
    const auto brush = SolidBrush(4, 4);
    struct Case {
        int addH, addC, addL, randH, randLD;
        bool on;
    };
    // Values below zero do not count: a shift of -20 or a jitter of -4 leaves the tables off,
    // while a single 1 in randLD is enough to switch them on.
    for (const Case c : {Case{0, 0, -20, 0, 0, false}, Case{-5, -5, -5, 0, 0, false}, Case{0, 0, 20, 0, 0, true},
                         Case{0, 0, 0, 3, 0, true}, Case{0, 0, 0, 0, 1, true}, Case{0, 0, 0, -4, 0, false}}) {
        renderer.pass.addH = c.addH;
        renderer.pass.addC = c.addC;
        renderer.pass.addL = c.addL;
        renderer.pass.randH = c.randH;
        renderer.pass.randLD = c.randLD;
        ASSERT_EQ(renderer.Prepare(*brush), 1);
        EXPECT_EQ(renderer.ColorTables(), c.on) << c.addH << " " << c.addC << " " << c.addL << " " << c.randH;
    }
}

TEST(StrokePrepareTest, ABrushWithNothingAbove32HasNoStampPixelsAndPaintsNothing) {
    StrokeScene scene(16, 16);
    imaging::testing::MakeBusyPicture(scene.front, 16, 16, 24);
    StrokeRenderer renderer(&scene.context);
    renderer.sources.front = &scene.front;
    renderer.sources.back = &scene.back;
    Image brush;
    // The diagonal holds exactly 32, the largest value still not above the limit, so no line has a
    // first painted pixel and the brush counts as empty although its bytes are not all zero.
    MakeBrush(brush, 5, 5, [](int x, int y) { return x + y == 4 ? 32 : 0; }, [](int, int) { return 128; });
    const auto before = StoredRows(scene.back);
    EXPECT_EQ(renderer.Prepare(brush), 0);
    EXPECT_EQ(renderer.PixelCount(), 0);
    EXPECT_EQ(renderer.Paint(), 0);
    EXPECT_EQ(StoredRows(scene.back), before);
}

// The wave of a 2 x 10 brush (L = 10, width 2): 70 entries of sin(angle) x
// amplitude, the amplitude falling A .. A/2, A/2 .. A/4, A/4 .. A/8 over
// 40, 20 and 10 entries while the angle step doubles.
TEST(StrokePrepareTest, BuildWaveFollowsTheFallingSineInWholePixelsAndFractions) {
    StrokeScene scene(32, 32);
    StrokeRenderer renderer(&scene.context);
    ASSERT_EQ(renderer.Prepare(*SolidBrush(2, 10)), 1);
    renderer.BuildWave(3.0, 1.5);
    ASSERT_EQ(renderer.WaveEntries(), 70);
    // Amplitude counts in brush widths and frequency in turns: 3.0 * 2 gives 6 pixels, 1.5 * 6.28
    // gives 9.42 radians. Each stretch runs through that whole angle, in 40, 20 and then 10
    // entries.
    const double a = 3.0 * 2, f = 1.5 * 6.28;
    struct Stretch {
        int first, n;
        double step, from, to;
    };
    // The angle runs on from one stretch to the next, and each stretch starts at the amplitude
    // where the last one ended, so the wave has no jump at entries 40 and 60.
    double angle = 0;
    bool sawNegative = false;
    for (const Stretch s : {Stretch{0, 40, f / 40, a, a / 2}, Stretch{40, 20, f / 20, a / 2, a / 4},
                            Stretch{60, 10, f / 10, a / 4, a / 8}}) {
        for (int k = 0; k < s.n; ++k, angle += s.step) {
            const double u = std::sin(angle) * (s.from + k * (s.to - s.from) / s.n);
            const int i = s.first + k;
            // Whole part and fraction round differently: u = -1.25 gives Wave -1, cut toward zero,
            // but the fraction counts up from the floor -2, so it is 0.75 * 256 = 192. For u =
            // 1.25 they are 1 and 64.
            EXPECT_EQ(renderer.Wave(i), static_cast<int>(std::trunc(u))) << "entry " << i;
            EXPECT_EQ(renderer.WaveFraction(i), static_cast<int>((u - std::floor(u)) * 256)) << "entry " << i;
            sawNegative = sawNegative || u < -1;
        }
    }
    EXPECT_TRUE(sawNegative) << "the case reaches negative offsets";
    EXPECT_EQ(renderer.Wave(0), 0);
    EXPECT_EQ(renderer.WaveFraction(0), 0);
}

TEST(StrokePrepareTest, BorderStrokesLeaveTheWaveFlat) {
    StrokeScene scene(32, 32);
    StrokeRenderer renderer(&scene.context);
    // A nonzero twistMode picks border strokes, which take their course from the traced region
    // border, so the wave amplitude of 2 must have no effect.
    renderer.pass.twistMode = 1;
    renderer.pass.waveAmp = 2;
    ASSERT_EQ(renderer.Prepare(*SolidBrush(2, 10)), 1);
    for (int i = 0; i < renderer.WaveEntries(); ++i) ASSERT_EQ(renderer.Wave(i), 0);
}

TEST(StrokePrepareTest, AMissingOrBrokenBrushShowsBrushLoadErrorAndPaintsNothing) {
    StrokeScene scene(24, 24);
    imaging::testing::MakeBusyPicture(scene.front, 24, 24, 24);
    TestBrushes()["GOOD"] = ShapeOnlyBrush(20, 20, 201);
    std::vector<std::uint8_t> cut = ShapeOnlyBrush(20, 20, 201);
    // Half the bytes are gone, so the name is present but its picture data ends early. EMPTY is
    // present with no bytes at all, and MISSING is not entered here.
    cut.resize(cut.size() / 2);
    TestBrushes()["CUT"] = cut;
    TestBrushes()["EMPTY"] = {};
    StrokeRenderer renderer(&scene.context);
    renderer.sources.front = &scene.front;
    renderer.sources.back = &scene.back;
    renderer.pass.scale = 0.2;  // diagonal 20 of base stroke size 100
    struct Case {
        const char* name;
        platform::ResourceLookup lookup;
        int prepared;
    };
    for (const Case c : {Case{"GOOD", &FindTestBrush, 1}, Case{"MISSING", &FindTestBrush, 0},
                         Case{"CUT", &FindTestBrush, 0}, Case{"EMPTY", &FindTestBrush, 0},
                         Case{"GOOD", nullptr, 0}}) {
        platform::MessageRecorder boxes;
        renderer.sources.resources = c.lookup;
        renderer.sources.brushName = c.name;
        const auto before = StoredRows(scene.back);
        ASSERT_EQ(renderer.Prepare(), c.prepared) << c.name;
        if (c.prepared) {
            // 20 x 20 has diagonal 28: scaled to diagonal 20 it is 14 x 14.
            EXPECT_EQ(renderer.Lines(), 14);
            EXPECT_TRUE(boxes.Messages().empty());
            continue;
        }
        ASSERT_EQ(boxes.Messages().size(), 1u) << c.name;
        EXPECT_EQ(boxes.Messages()[0].text, "Brush Load Error");
        // GOOD was prepared first on this same renderer, so a failed Prepare has to discard the
        // earlier stamp; otherwise Paint would go on with the old brush.
        EXPECT_EQ(renderer.Paint(), 0);
        EXPECT_EQ(StoredRows(scene.back), before) << c.name;
    }
}

TEST(StrokePrepareTest, ABrushIsNeverScaledLargerThanItsCanvas) {
    // A print size far beyond the picture makes the base stroke size huge;
    // the brush stays within four times the canvas's diagonal (24 x 24: 135).
    StrokeScene scene(24, 24);
    imaging::testing::MakeBusyPicture(scene.front, 24, 24, 24);
    TestBrushes()["GOOD"] = ShapeOnlyBrush(20, 20, 201);
    StrokeRenderer renderer(&scene.context);
    renderer.sources.front = &scene.front;
    renderer.sources.back = &scene.back;
    renderer.sources.resources = &FindTestBrush;
    renderer.sources.brushName = "GOOD";
    renderer.pass.scale = 0.2;
    // Without the limit, 20 * 400 / 28 would give 285 lines. The canvas diagonal is 33.9, four
    // times that is cut to 135, and 20 * 135 / 28 gives 96.
    scene.context.baseStrokeSize = 2000;  // a diagonal of 400 asked for
    ASSERT_EQ(renderer.Prepare(), 1);
    // 20 x 20 scaled to diagonal 135 is 96 x 96.
    EXPECT_EQ(renderer.Lines(), 96);
}

}  // namespace
}  // namespace canvora::engine2::testing
