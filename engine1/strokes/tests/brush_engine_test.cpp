/*
 * Checks the brush engine on small made-up pictures whose results can be worked out by hand. The
 * usual path is to register a bitmap with AddBrush, load it by name into a Field's engine, set
 * steps and options, call Scatter, and read the work image back. Most expected greys follow from
 * the blend, value x 127 / 128 truncated, over a work image that starts at zero. Options have to
 * be set before Scatter, and the tests on randomness also depend on when the generator is seeded.
 */
#include "engine1/strokes/brush_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/random/random_seed.h"
#include "engine1/regions/tests/working_images.h"
#include "engine1/strokes/tests/brush_fixture.h"
#include "platform/message_recorder.h"
#include "support/debug_message.h"

namespace canvora::engine1 {
namespace {

using imaging::testing::ByteAt;
using imaging::testing::PixelBytes;
using testing::AddBrush;
using testing::Field;
using testing::FindBitmap;
using testing::Full;
using testing::Grey;

// The stored weight is red x wight / 2, cut to a whole number and capped at 127; samples that come
// out below 6 are dropped.
TEST(BrushEngineTest, TheMaskKeepsWeightsWithinSixTo127) {
    // Red 255, 128, 12 and 11 along a row, at Wight 1.5 and 1.
    AddBrush("ramp", 4, 2, [](int x, int) { return x == 0 ? 255 : x == 1 ? 128 : x == 2 ? 12 : 11; });
    struct Case {
        double wight;
        std::vector<int> weights;
    };
    const Case cases[] = {
        {1.5, {127, 96, 9, 8}},  // 255 x 0.75 would not fit a signed byte
        {1.0, {127, 64, 6}},     // red 11 gives 5: not stored
    };
    for (const Case& c : cases) {
        Field field(20, 20);
        ASSERT_EQ(field.engine.LoadBrush(&FindBitmap, "ramp", c.wight, 1.0, 1.0), 1);
        ASSERT_FALSE(field.engine.Tall());
        ASSERT_EQ(field.engine.Lines(), 4) << "columns are the lines of a wide brush";
        std::vector<int> weights;
        // Columns with no stored sample are passed over, and each of the others holds two samples.
        // The n-th stored column therefore starts at mask sample 2n, which is why the number of
        // weights found so far serves as the index.
        for (int line = 0; line < 4; ++line)
            if (field.engine.LineCount(line) > 0) weights.push_back(field.engine.MaskWeight(static_cast<int>(weights.size()) * 2));
        EXPECT_EQ(field.engine.MaskPixels(), static_cast<int>(c.weights.size()) * 2) << c.wight;
        EXPECT_EQ(weights, c.weights) << c.wight;
    }
}

// Line starts are relative to the mean position, so three columns around a mean of 1 start at -1.
// The first three mask samples are the first row, left to right, and 0.5 x (255 - 128) + 128 =
// 191.5 is cut to 191.
TEST(BrushEngineTest, TheMaskIsCentredOnItsMeanPositionAndTexturedByGreen) {
    // A tall brush: rows are the lines; the mean row is 2, the mean column 1.
    AddBrush("tall", 3, 5, Full, [](int x, int) { return x == 0 ? 0 : x == 1 ? 128 : 255; });
    Field field(20, 20);
    ASSERT_EQ(field.engine.LoadBrush(&FindBitmap, "tall", 1.0, 1.0, 0.5), 1);
    EXPECT_TRUE(field.engine.Tall());
    EXPECT_EQ(field.engine.Lines(), 5);
    EXPECT_EQ(field.engine.BrushWidth(), 3);
    EXPECT_EQ(field.engine.BrushHeight(), 5);
    for (int line = 0; line < 5; ++line) {
        EXPECT_EQ(field.engine.LineStart(line), -1);
        EXPECT_EQ(field.engine.LineCount(line), 3);
    }
    EXPECT_EQ(field.engine.MaskTexture(0), 64) << "0.5 x (0 - 128) + 128";
    EXPECT_EQ(field.engine.MaskTexture(1), 128);
    EXPECT_EQ(field.engine.MaskTexture(2), 191);
}

// The largest red here is 5 + 5 = 10, which gives weight 5, one short of the least that is kept.
// Loading still reports 1; it is Scatter that returns 0 for an empty mask.
TEST(BrushEngineTest, ABrushWithNoHeavyPixelLoadsEmptyAndScattersNothing) {
    AddBrush("faint", 6, 6, [](int x, int y) { return (x + y) % 12; });
    Field field(30, 30);
    ASSERT_EQ(field.engine.LoadBrush(&FindBitmap, "faint", 1.0, 1.0, 1.0), 1);
    EXPECT_EQ(field.engine.MaskPixels(), 0);
    EXPECT_EQ(field.engine.Scatter(0, 0, 0), 0);
    for (std::uint8_t v : PixelBytes(*field.run.work)) ASSERT_EQ(v, 0);
}

// A good brush is loaded before the bad one in each case, so the checks also show that a failed
// load clears the mask instead of leaving the old one in use. Only the missing bitmap brings up a
// message; the unusable numbers are refused silently.
TEST(BrushEngineTest, BadBrushesAreRefused) {
    AddBrush("solid", 8, 8, Full);
    canvora::support::SetDebugMessages(true);
    struct Case {
        const char* name;
        const char* brush;
        double wight, scale;
        bool box;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"a missing bitmap", "nosuch", 1, 1, true},
        {"a scale beyond the largest brush", "solid", 1, 1e6, false},
        {"a scale that is not a number", "solid", 1, nan, false},
        {"a weight that is not a number", "solid", nan, 1, false},
    };
    for (const Case& c : cases) {
        platform::MessageRecorder boxes;
        Field field(20, 20);
        ASSERT_EQ(field.engine.LoadBrush(&FindBitmap, "solid", 1, 1, 1), 1);
        EXPECT_EQ(field.engine.LoadBrush(&FindBitmap, c.brush, c.wight, c.scale, 1), 0) << c.name;
        EXPECT_EQ(field.engine.MaskPixels(), 0) << c.name << ": the earlier brush is gone too";
        EXPECT_EQ(field.engine.Scatter(0, 0, 0), 0) << c.name;
        const auto messages = boxes.Messages();
        ASSERT_EQ(messages.size(), c.box ? 1u : 0u) << c.name;
        if (c.box) {
            EXPECT_EQ(messages[0].text, "Load Brush from RC : nosuch Hins=1");
        }
    }
}

// A brush keeps every sample at any scale: one scaled for a print size
// loads whole rather than losing its pass.
TEST(BrushEngineTest, AScaledBrushKeepsEverySample) {
    // The sample count grows with the square of the scale: at 10 the brush is 80 x 80 = 6400
    // samples, at 2 it is 16 x 16 = 256.
    AddBrush("solid", 8, 8, Full);
    struct Case {
        double scale;
        int pixels;
    } cases[] = {{1, 64}, {10, 6400}, {2, 256}};
    for (const Case& c : cases) {
        Field field(20, 20);
        ASSERT_EQ(field.engine.LoadBrush(&FindBitmap, "solid", 1, c.scale, 1), 1) << c.scale;
        EXPECT_EQ(field.engine.MaskPixels(), c.pixels) << c.scale;
    }
}

// A solid 3 x 3 brush at weight 127 on a grid of its own size: with every
// grid point stroked, every pixel is painted (200 x 127 / 128 = 198).
struct Solid : Field {
    using Field::Field;
    // Loading stands apart from construction because ASSERT_EQ returns from the function it is in
    // and so needs a void one. A failure here ends Load only, not the test that called it. Step 1
    // means one brush size, here 3 pixels.
    void Load() {
        AddBrush("three", 3, 3, Full);
        ASSERT_EQ(engine.LoadBrush(&FindBitmap, "three", 1.0, 1.0, 1.0), 1);
        engine.SetStep(1, 1);
    }
};

TEST(BrushEngineTest, ProbabilityOneStrokesEveryGridPointAndZeroNone) {
    Solid field(30, 24);
    field.Load();
    ASSERT_EQ(field.engine.StepX(), 3);
    field.engine.SetProb(1);
    // OnGrid skips a point when its 32-bit draw is greater than the probability, which no draw can
    // be here.
    EXPECT_EQ(field.engine.Probability(), 0xFFFFFFFFu);
    ASSERT_EQ(field.engine.Scatter(0, 0, 0), 1);
    // The last column depends on the grid running past the edge: a stroke reaches one pixel to
    // each side, so column 29 is painted by the grid point at 30, which OnGrid allows because it
    // runs to 30 + 3 / 2 = 31.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(field.Work(x, y), 198) << x << "," << y;

    Solid none(30, 24);
    none.Load();
    none.engine.SetProb(0);
    // Painting nothing is still a success: Scatter returns 1 here, unlike with an empty brush.
    ASSERT_EQ(none.engine.Scatter(0, 0, 0), 1);
    for (std::uint8_t v : PixelBytes(*none.run.work)) ASSERT_EQ(v, 0);
}

TEST(BrushEngineTest, ATallBrushStrokesRowByRow) {
    // Rows are the lines of a brush taller than wide; on a grid of its own
    // size it covers every pixel as the square one does.
    AddBrush("column", 3, 5, Full);
    Field field(30, 24);
    ASSERT_EQ(field.engine.LoadBrush(&FindBitmap, "column", 1.0, 1.0, 1.0), 1);
    ASSERT_TRUE(field.engine.Tall());
    field.engine.SetStep(1, 1);
    // Rows 0, 5, ... 25 carry strokes that reach two rows up and down. Row 23 is out of reach of
    // the stroke at 20 and is painted by the one at 25, inside the grid's end of 24 + 5 / 2 = 26.
    EXPECT_EQ(field.engine.StepY(), 5);
    ASSERT_EQ(field.engine.Scatter(0, 0, 0), 1);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(field.Work(x, y), 198) << x << "," << y;
}

// The stroke at column 9 covers columns 8..10 and so straddles the border. Its colour comes from
// label 0 alone, even when it paints across: an average over all nine pixels would be about 146,
// not 200. Column 14 belongs to the stroke at 15, which holds no pixel of label 0.
TEST(BrushEngineTest, OverPaintsAcrossLabelsButOnlyLabelCDecides) {
    // Label 0 (grey 200) left of column 10, label 1 (grey 40) from it on.
    for (int over : {0, 1}) {
        Solid field(21, 12, [](int x, int, std::uint8_t* p) { p[0] = p[1] = p[2] = x < 10 ? 200 : 40; },
                    [](int x, int) { return x < 10 ? 0 : 1; });
        field.Load();
        ASSERT_EQ(field.engine.Scatter(0, 0, over), 1);
        EXPECT_EQ(field.Work(9, 4), 198) << over;
        EXPECT_EQ(field.Work(10, 4), over ? 198 : 0) << "the stroke at column 9 reaches column 10";
        EXPECT_EQ(field.Work(14, 4), 0) << "strokes on label 1 alone are not made";
    }
}

// The pixel at (4, 4) is the corner of the footprint centred on (3, 3), and its focus of 250 is
// above the limit of 200. That one sample drops the whole stroke, while the neighbours at (0, 0)
// and (6, 6) still paint (1, 1) and (5, 5).
TEST(BrushEngineTest, AStrokeWithOneFootprintPixelOutsideTheFocusRangeIsNotMade) {
    Solid field(15, 15, Grey(200), [](int, int) { return 0; }, [](int x, int y) { return x == 4 && y == 4 ? 250 : 128; });
    field.Load();
    field.engine.SetFocusRange(0, 200);
    ASSERT_EQ(field.engine.Scatter(0, 0, 0), 1);
    for (int y = 2; y <= 4; ++y)
        for (int x = 2; x <= 4; ++x) EXPECT_EQ(field.Work(x, y), 0) << "the stroke at (3, 3): " << x << "," << y;
    EXPECT_EQ(field.Work(1, 1), 198);
    EXPECT_EQ(field.Work(5, 5), 198);
}

// The squares of three channels add up to 22500 x 3 x 65025 = 4389187500, above 4294967296. A
// 32-bit total would wrap and give a false variance; a single line's sum still fits 32 bits, so
// only the stroke's totals need 64.
TEST(BrushEngineTest, ALargeBrushOnBrightPixelsKeepsItsVarianceInSixtyFourBits) {
    // 22500 pixels of 255: the sum of squares passes 2^32, and the flat
    // colour's variance is 0.
    AddBrush("large", 150, 150, Full);
    Field field(300, 300, Grey(255));
    ASSERT_EQ(field.engine.LoadBrush(&FindBitmap, "large", 1.0, 1.0, 1.0), 1);
    ASSERT_EQ(field.engine.MaskPixels(), 22500);
    field.engine.SetStep(1, 1);
    ASSERT_EQ(field.engine.Scatter(0, 0, 0), 1);
    EXPECT_EQ(field.Work(150, 150), 253) << "the stroke at (150, 150), wholly inside: 255 x 127 / 128";
}

// The gradient makes a shifted stroke pick up another colour, so jitter shows in the bytes.
TEST(BrushEngineTest, TheSameSeedGivesTheSameJitteredStrokes) {
    auto paint = [](std::uint32_t seed) {
        Solid field(40, 30, [](int x, int y, std::uint8_t* p) {
            p[0] = static_cast<std::uint8_t>(x * 6);
            p[1] = static_cast<std::uint8_t>(y * 8);
            p[2] = 90;
        });
        field.Load();
        field.engine.SetRand(1, 1);
        field.engine.SetProb(0.7);
        field.engine.SetRandHCL(20, 0, 30, 30);
        field.engine.SetRandRGB(12);
        field.engine.SetWave(0.5, 1);
        field.engine.SetAntiAlias(true);
        // Seeded last, just before Scatter, so that nothing in the setup can use up draws and
        // shift the sequence.
        engine::SetRandomSeed(static_cast<int>(seed));
        EXPECT_EQ(field.engine.Scatter(0, 0, 0), 1);
        return PixelBytes(*field.run.work);
    };
    EXPECT_EQ(paint(5), paint(5));
    // Guards the check above, which would also hold if the options had no random effect at all.
    EXPECT_NE(paint(5), paint(6));
}

TEST(BrushEngineTest, ScatterColoursPaintsAsScatterForEachLabelInTurn) {
    // Five labels in patches of many greys, a bent jittered brush that reaches
    // across them: the labels read once must give the strokes of reading
    // them label by label, wide brush and tall.
    AddBrush("wide", 9, 4, Full, [](int x, int y) { return 100 + 9 * x + 7 * y; });
    AddBrush("tall", 4, 9, Full, [](int x, int y) { return 150 - 5 * x - 3 * y; });
    // The last term adds 1 only where x * y leaves remainder 2 by 3, which speckles the patches
    // with single pixels of the next label. Footprints thus hold several labels, and a label's
    // extent along a line can have gaps.
    auto label = [](int x, int y) { return (x / 11 + 2 * (y / 7) + (x * y) % 3 / 2) % 5; };
    auto colour = [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(x * 7 + y);
        p[1] = static_cast<std::uint8_t>(x + y * 5);
        p[2] = static_cast<std::uint8_t>(x * y);
    };
    for (const char* brush : {"wide", "tall"}) {
        // Both ways must match byte for byte. At half a brush per step the strokes overlap, so the
        // order in which labels are painted shows in the result as well as the strokes themselves.
        auto paint = [&](bool together) {
            Field field(70, 45, colour, label);
            EXPECT_EQ(field.engine.LoadBrush(&FindBitmap, brush, 1.0, 1.5, 0.7), 1);
            field.engine.SetStep(0.5, 0.5);
            field.engine.SetRand(0.8, 0.8);
            field.engine.SetWave(0.6, 1);
            field.engine.SetAntiAlias(true);
            field.engine.SetRandRGB(6);
            if (together) {
                EXPECT_EQ(field.engine.ScatterColours(5, 20, 0), 1);
            } else {
                for (int c = 0; c < 5; ++c) EXPECT_EQ(field.engine.Scatter(c, 20, 0), 1);
            }
            return PixelBytes(*field.run.work);
        };
        const auto apart = paint(false);
        EXPECT_EQ(paint(true), apart) << brush;
        // Two blank images would also be equal, so this makes sure that something was painted.
        EXPECT_NE(apart, std::vector<std::uint8_t>(apart.size(), 0)) << brush << " paints";
    }
}

TEST(BrushEngineTest, BrushBackHoldsFlatPlacesToTheCanvasAndCopiesTheWork) {
    // A canvas with a vertical edge at column 8 (grey 100 | 200), work all 150.
    for (int clean : {255, 10}) {
        // A fresh field for each clean value, because BrushBack writes its result into the canvas
        // that it compares with.
        Field field(16, 8, [](int x, int, std::uint8_t* p) { p[0] = p[1] = p[2] = x < 8 ? 100 : 200; });
        field.run.work->Fill(150, 150, 150);
        std::array<std::uint8_t, 256> edge{}, power{}, cleanTable{};
        edge.fill(20);
        power.fill(128);
        cleanTable.fill(static_cast<std::uint8_t>(clean));
        ASSERT_EQ(field.engine.BrushBack(edge.data(), power.data(), nullptr, cleanTable.data()), 1);
        const Image& canvas = *field.run.canvas;
        // The work differs from the canvas by 50. A clean value of 255 lets all of that through,
        // while 10 limits the change to 100 + 10 = 110.
        EXPECT_EQ(ByteAt(canvas, 3, 4), clean == 255 ? 150 : 110) << "a flat place, clean " << clean;
        // Beside the edge the result is 100 + (6350 >> 8) = 124 for both clean values, so the
        // clean limit does not act there.
        EXPECT_EQ(ByteAt(canvas, 7, 4), 100 + ((50 * 127) >> 8)) << "beside the edge, halfway back";
        EXPECT_EQ(ByteAt(canvas, 0, 4), 150) << "the border is copied as painted";
    }
}

}  // namespace
}  // namespace canvora::engine1
