// The pens and stamps of the stamping painters, the sheet they are laid on
// and the detail laid back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/random/random_seed.h"
#include "engine1/strokes/brush_engine.h"
#include "engine1/strokes/tests/brush_fixture.h"
#include "imaging/testing/test_pictures.h"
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

// Red 20 + 30x + 10y: at weight 2 a sample's weight is its red.
int Ramp(int x, int y) { return 20 + 30 * x + 10 * y; }

// One 3 x 3 ramp is loaded at two scales and chosen samples are read back. Shrunk to side 2,
// sample (0, 0) is the mean of red 20, 50, 30 and 60, so 40, while (1, 0) has only column 2 left
// and averages 80 and 90 to 85. Enlarged to side 6, sample (1, 0) lies at source x 0.5, between 20
// and 50, so 35.
TEST(LoadPenTest, SamplesBlockMeansWhenShrinkingAndBilinearWhenEnlarging) {
    AddBrush("ramp3", 3, 3, Ramp);
    struct Sample {
        int x, y, weight;
    };
    struct Case {
        const char* what;
        double scale;
        int side;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        // r = 2: 2 x 2 blocks, those at the far side cut by the border.
        {"shrinking", 0.5, 2, {{0, 0, 40}, {1, 0, 85}, {0, 1, 55}, {1, 1, 100}}},
        // r = 0.5: halfway between pixels; at and past the last column or
        // row the pair before it at fraction 1, the last pixel itself.
        {"enlarging", 2, 6, {{0, 0, 20}, {1, 0, 35}, {3, 3, 80}, {4, 0, 80}, {5, 0, 80}, {5, 5, 100}, {0, 5, 40}}},
    };
    for (const Case& c : cases) {
        Field field(20, 20);
        ASSERT_EQ(field.engine.LoadPen(&FindBitmap, "ramp3", 2, c.scale, 1), 1) << c.what;
        ASSERT_EQ(field.engine.Lines(), c.side) << c.what;
        ASSERT_FALSE(field.engine.Tall()) << "a square pen's lines are its columns";
        // A full count shows that no sample was dropped (the lowest red, 20, is above the cut at
        // 12), and the index below relies on that.
        ASSERT_EQ(field.engine.MaskPixels(), c.side * c.side) << c.what;
        // Samples lie column after column: at side 2, sample (1, 0) is entry 1 x 2 + 0 = 2.
        for (const Sample& s : c.samples)
            EXPECT_EQ(field.engine.MaskWeight(s.x * c.side + s.y), s.weight) << c.what << " at " << s.x << "," << s.y;
    }
}

// The cut applies to the truncated weight: 26 / 2 is 13, but 25 / 2 comes down to 12. Column 1
// therefore loses both its samples and keeps a length of 0, which leaves the two of column 0 as
// entries 0 and 1.
TEST(LoadPenTest, KeepsWeightsAboveTwelveAndTexturesByPower) {
    // Red 26 and 25 at weight 1: 13 is kept, 12 is not.
    AddBrush("edge", 2, 2, [](int x, int) { return x == 0 ? 26 : 25; }, [](int, int y) { return y == 0 ? 0 : 255; });
    Field field(20, 20);
    ASSERT_EQ(field.engine.LoadPen(&FindBitmap, "edge", 1, 1, 0.5), 1);
    EXPECT_EQ(field.engine.MaskPixels(), 2);
    EXPECT_EQ(field.engine.LineCount(0), 2);
    EXPECT_EQ(field.engine.LineCount(1), 0);
    EXPECT_EQ(field.engine.MaskWeight(0), 13);
    EXPECT_EQ(field.engine.MaskTexture(0), 64) << "trunc(0.5 x -128) + 128";
    // 0.5 x 127 is 63.5 and is cut to 63; rounding to nearest would give 192.
    EXPECT_EQ(field.engine.MaskTexture(1), 191) << "trunc(0.5 x 127) + 128";
}

TEST(LoadPenTest, APenAtItsScaleKeepsTheScaledSize) {
    // Kelvo's largest pen at a canvas diagonal of 1000, 300 dpi, Touch 50.
    AddBrush("pen16", 16, 16, Full);
    Field field(100, 100);
    // 16 x 3.57 is 57.12, which gives a side of 57.
    ASSERT_EQ(field.engine.LoadPen(&FindBitmap, "pen16", 0.5, 3.57, 0.6), 1);
    EXPECT_EQ(field.engine.Lines(), 57);
    EXPECT_EQ(field.engine.BrushWidth(), 57);
    EXPECT_EQ(field.engine.BrushHeight(), 57);
}

TEST(LoadPenTest, TheMaskHoldsEveryKeptSampleAtAPrintScale) {
    // A round 40 x 40 pen at scale 10 keeps about 125,000 samples: painted,
    // not refused.
    AddBrush("round40", 40, 40, [](int x, int y) { return (x - 20) * (x - 20) + (y - 20) * (y - 20) < 400 ? 255 : 0; });
    Field pen(40, 40);
    ASSERT_EQ(pen.engine.LoadPen(&FindBitmap, "round40", 1, 10, 0), 1);
    // The scaled circle has a radius of 200, so about 3.1416 x 200 x 200 = 125,664 samples; the
    // bound leaves room for its stepped rim.
    EXPECT_GT(pen.engine.MaskPixels(), 120000);
}

// Each case loads a good pen and then a bad one. The failed load must return 0 and leave no pen
// behind, so that Stamp has nothing to lay and returns 0 as well.
TEST(LoadPenTest, BadPensAreRefusedWithTheirDebugLine) {
    AddBrush("solid", 8, 8, Full);
    // An 8-bit bitmap of the same size.
    testing::Bitmaps()["grey"] = imaging::testing::NewPicture(8, 8, 8, testing::Values([](int, int) { return 200; }))->ToGlobal();
    canvora::support::SetDebugMessages(true);
    struct Case {
        const char* name;
        const char* pen;
        double scale;
        // Null where the load must fail without a message.
        const char* box;
    };
    // The NaN case stands apart from the oversized one because ordered comparisons with NaN are
    // false, so a test of the form scale > limit alone would let it through.
    const Case cases[] = {
        {"a missing bitmap", "nosuch", 1, "Load Brush from RC : nosuch Hins=1"},
        {"a bitmap that is not 24 bits", "grey", 1, "Bad Brush."},
        {"a scale beyond the largest pen", "solid", 1e6, nullptr},
        {"a scale that is not a number", "solid", std::nan(""), nullptr},
    };
    for (const Case& c : cases) {
        // Made before both loads, so the count below also requires the good load to be silent.
        platform::MessageRecorder boxes;
        Field field(20, 20);
        ASSERT_EQ(field.engine.LoadPen(&FindBitmap, "solid", 1, 1, 1), 1);
        EXPECT_EQ(field.engine.LoadPen(&FindBitmap, c.pen, 1, c.scale, 1), 0) << c.name;
        EXPECT_EQ(field.engine.MaskPixels(), 0) << c.name << ": the earlier pen is gone too";
        EXPECT_EQ(field.engine.Stamp(), 0) << c.name;
        const auto messages = boxes.Messages();
        ASSERT_EQ(messages.size(), c.box ? 1u : 0u) << c.name;
        if (c.box) {
            EXPECT_EQ(messages[0].text, c.box) << c.name;
        }
    }
}

// A solid 3 x 3 pen at weight 127 on a grid of its own size.
struct SolidPen : Field {
    using Field::Field;
    // ASSERT_EQ needs a function that returns void, so loading is a step to call after
    // construction and before Stamp. Red 255 at weight 1 gives 127, and a step of 1 sets stamps
    // one pen side apart: centres 3 pixels apart, footprints touching without overlap.
    void Load() {
        AddBrush("three", 3, 3, Full);
        ASSERT_EQ(engine.LoadPen(&FindBitmap, "three", 1, 1, 1), 1);
        engine.SetStep(1, 1);
    }
};

// The pixels read lie under stamps of a single grey: x 4 under columns 2 to 4, x 16 under columns
// 14 to 16. The stamp over columns 8 to 10 straddles the change at 9 and would have a mixed mean.
TEST(StampTest, StampsEveryLabelInTheMeanColourOfTheSource) {
    // Labels 0 and 1 (grey 200 and 40): a stamp takes no notice of labels.
    SolidPen field(21, 12, [](int x, int, std::uint8_t* p) { p[0] = p[1] = p[2] = x < 9 ? 200 : 40; },
                   [](int x, int) { return x < 9 ? 0 : 1; });
    field.Load();
    ASSERT_EQ(field.engine.Stamp(), 1);
    EXPECT_EQ(field.Work(4, 4), 198) << "200 x 127 / 128";
    EXPECT_EQ(field.Work(16, 4), 39) << "40 x 127 / 128";
}

TEST(StampTest, AStampWithOneFootprintPixelOutsideTheFocusRangeIsSkipped) {
    // Field takes the label rule before the focus rule, so the second lambda is the focus: 250 at
    // (4, 4), outside the range 0 to 200 set below, and 128 elsewhere.
    SolidPen field(15, 15, Grey(200), [](int, int) { return 0; }, [](int x, int y) { return x == 4 && y == 4 ? 250 : 128; });
    field.Load();
    field.engine.SetFocusRange(0, 200);
    ASSERT_EQ(field.engine.Stamp(), 1);
    for (int y = 2; y <= 4; ++y)
        for (int x = 2; x <= 4; ++x) EXPECT_EQ(field.Work(x, y), 0) << "the stamp at (3, 3): " << x << "," << y;
    // The diagonal neighbours are laid, (5, 5) right beside the pixel that is out of range: one
    // bad pixel costs only the stamp that covers it.
    EXPECT_EQ(field.Work(1, 1), 198);
    EXPECT_EQ(field.Work(5, 5), 198);
}

// 180 x 180 samples x 3 channels x 255 x 255 is 6,320,430,000. Wrapped to 32 bits it would leave a
// false variance above 0, the stamp would be refused, and the pixel read at the end would still be
// black.
TEST(StampTest, ALargePastelOnWhiteKeepsItsVarianceInSixtyFourBits) {
    // Quenby's largest pastel at scale 6: 32,400 samples of 255, whose sum of
    // squares passes 2^32; the flat colour's variance is 0, within a limit of 0.
    AddBrush("pas30", 30, 30, Full);
    Field field(400, 400, Grey(255));
    ASSERT_EQ(field.engine.LoadPen(&FindBitmap, "pas30", 1, 6, 0), 1);
    ASSERT_EQ(field.engine.MaskPixels(), 32400);
    std::array<std::uint8_t, 256> none{};
    field.engine.SetMaxVariance(none.data());
    field.engine.SetStep(1, 1);
    ASSERT_EQ(field.engine.Stamp(), 1);
    EXPECT_EQ(field.Work(200, 200), 253) << "255 x 127 / 128";
}

TEST(StampTest, TheSameSeedGivesTheSameStamps) {
    auto paint = [](int seed) {
        SolidPen field(40, 30, [](int x, int y, std::uint8_t* p) {
            p[0] = static_cast<std::uint8_t>(x * 6);
            p[1] = static_cast<std::uint8_t>(y * 8);
            p[2] = 90;
        });
        field.Load();
        // Several random settings are on at once over a colour gradient, so a shifted stamp also
        // picks up another colour.
        field.engine.SetRand(1, 1);
        field.engine.SetProb(0.7);
        field.engine.SetRandHCL(20, 0, 30, 30);
        field.engine.SetExtra(0, 10, 20);
        field.engine.SetRandRGB(12);
        field.engine.SetWave(0.5, 1);
        // Seeding has to follow the construction of the field, whose constructor sets the seed to
        // 1; placed earlier, the argument would be lost.
        engine::SetRandomSeed(seed);
        EXPECT_EQ(field.engine.Stamp(), 1);
        return PixelBytes(*field.run.work);
    };
    EXPECT_EQ(paint(5), paint(5));
    // Without this check, a Stamp that ignored the seed would pass the line above.
    EXPECT_NE(paint(5), paint(6));
}

TEST(StampTest, TheSheetIsLaidAndCopiedBothWays) {
    Field field(6, 4, Grey(90));
    field.engine.SetStampColor(250, 240, 230);
    // Channels are stored blue first, so the last argument, 230, is found at index 0 and the
    // first, 250, at index 2.
    EXPECT_EQ(field.Work(5, 3, 0), 230);
    EXPECT_EQ(field.Work(5, 3, 2), 250);
    EXPECT_EQ(ByteAt(*field.run.canvas, 5, 3), 90) << "the canvas is not touched";
    field.engine.CopyPlane();
    EXPECT_EQ(PixelBytes(*field.run.canvas), PixelBytes(*field.run.work));
    // The canvas gets a colour that the work image lacks, so the equality below cannot be left
    // over from the copy before.
    field.run.canvas->Fill(10, 20, 30);
    field.engine.CopyWork();
    EXPECT_EQ(PixelBytes(*field.run.work), PixelBytes(*field.run.canvas));
}

// The result is written to the canvas. With weight 128 the work keeps 127 / 256 of its difference:
// beside the edge 100 + (50 x 127 >> 8) = 124. With the correction table, canvas 100 first becomes
// 50, giving 50 + (100 x 127 >> 8) = 99.
TEST(DetailBlendTest, LaysTheCanvasBackOverEdgesAboveTheThreshold) {
    // A canvas with a vertical edge at column 8 (grey 100 | 200), work all 150.
    struct Case {
        const char* what;
        int threshold;
        bool correct;
        int besideEdge;
    };
    const Case cases[] = {
        {"threshold 255: the work unchanged", 255, false, 150},
        {"halfway back", 20, false, 100 + ((50 * 127) >> 8)},
        {"back towards the corrected colour", 20, true, 50 + ((100 * 127) >> 8)},
    };
    for (const Case& c : cases) {
        Field field(16, 8, [](int x, int, std::uint8_t* p) { p[0] = p[1] = p[2] = x < 8 ? 100 : 200; });
        field.run.work->Fill(150, 150, 150);
        std::array<std::uint8_t, 256> threshold{}, weight{}, correction{};
        // Threshold and weight tables hold one value throughout, so the expected bytes do not
        // depend on which entry is looked up.
        threshold.fill(static_cast<std::uint8_t>(c.threshold));
        weight.fill(128);
        for (int i = 0; i < 256; ++i) correction[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i / 2);
        ASSERT_EQ(field.engine.DetailBlend(threshold.data(), weight.data(), c.correct ? correction.data() : nullptr), 1);
        const Image& canvas = *field.run.canvas;
        EXPECT_EQ(ByteAt(canvas, 7, 4), c.besideEdge) << c.what;
        EXPECT_EQ(ByteAt(canvas, 3, 4), 150) << c.what << ": a flat place keeps the work";
        EXPECT_EQ(ByteAt(canvas, 0, 0), 150) << c.what << ": the border is copied as painted";
    }
    // A missing threshold table is refused with 0, whereas a null correction table above just
    // means no correction.
    Field field(8, 8);
    std::array<std::uint8_t, 256> table{};
    EXPECT_EQ(field.engine.DetailBlend(nullptr, table.data(), nullptr), 0);
}

}  // namespace
}  // namespace canvora::engine1

namespace canvora::engine1 {
namespace {

// The two ways Stamp reads a footprint, called directly.
class BothStampers : public BrushEngine {
public:
    using BrushEngine::BrushEngine;
    // The result tells whether the running sums were used, which the test asserts before it
    // compares the two ways.
    bool FromSums() { return StampFromSums(); }
    void Plain() { StampPlain(); }
};

// Both ways paint the same scene from the same seed and must agree byte for byte. This also ties
// them to the same sequence of random draws: an extra draw in one would shift the jitter and
// colour of its later stamps.
TEST(StampTest, RunningSumsStampAsThePixelWalk) {
    // A busy canvas with focus from 0 to 255, so that stamps are skipped for
    // the focus range and admitted by variance limits that change with focus.
    auto colour = [](int x, int y, std::uint8_t* p) {
        for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((x * 37 + y * 11 + k * 71 + (x * y) % 13 * 9) & 255);
    };
    auto focus = [](int x, int y) { return (x * 5 + y * 3) % 256; };
    // The disc makes lines of unequal length: row 0 holds only x 3 and 4, row 1 holds x 1 to 6.
    AddBrush("round8", 8, 8, [](int x, int y) { return (x - 3.5) * (x - 3.5) + (y - 3.5) * (y - 3.5) < 14 ? 255 : 0; });
    AddBrush("tall6x12", 6, 12, Full, [](int x, int) { return 100 + 10 * x; });
    std::array<std::uint8_t, 256> most{}, least{};
    // The limits run from 20 to 83 and from 0 to 15, so at each focus the lower one stays below
    // the upper.
    for (int f = 0; f < 256; ++f) {
        most[static_cast<std::size_t>(f)] = static_cast<std::uint8_t>(20 + f / 4);
        least[static_cast<std::size_t>(f)] = static_cast<std::uint8_t>(f / 16);
    }
    struct Case {
        const char* brush;
        int width, height;
        int minFocus;
        bool antiAlias;
        double rand = 1;  // a negative jitter moves stamps up
    };
    for (const Case& c : {Case{"round8", 60, 50, 0, false}, Case{"round8", 57, 61, 30, true},
                          Case{"tall6x12", 70, 45, 0, true}, Case{"tall6x12", 41, 80, 60, false},
                          Case{"round8", 60, 70, 0, false, -6}, Case{"tall6x12", 50, 70, 0, false, -6}}) {
        std::vector<std::uint8_t> painted[2];
        for (int way = 0; way < 2; ++way) {
            // Images and engine are built afresh for each way, since the first has already painted
            // its work image. WorkingImages takes focus before label, the reverse of Field.
            testing::WorkingImages run(c.width, c.height, colour, focus, [](int, int) { return 0; });
            BothStampers engine(run.canvas.get(), run.work.get(), run.focus.get(), run.labels.get());
            engine::SetRandomSeed(5);
            ASSERT_EQ(engine.LoadPen(&FindBitmap, c.brush, 1, 1.5, 0.5), 1);
            engine.SetStep(0.15, 0.15);
            engine.SetRand(c.rand, c.rand);
            engine.SetFocusRange(c.minFocus, 255);
            engine.SetMaxVariance(most.data());
            engine.SetMinVariance(least.data());
            engine.SetRandRGB(9);
            engine.SetWave(0.2, 1);
            engine.SetAntiAlias(c.antiAlias);
            if (way == 0)
                ASSERT_TRUE(engine.FromSums()) << c.brush << ": a dense grid takes the running sums";
            else
                engine.Plain();
            painted[way] = PixelBytes(*run.work);
        }
        EXPECT_EQ(painted[0], painted[1]) << c.brush << " " << c.width << "x" << c.height << " jitter " << c.rand;
        // Two black images would also be equal, so at least one painted byte is required.
        EXPECT_NE(painted[0], std::vector<std::uint8_t>(painted[0].size(), 0)) << "some stamps are laid";
    }
}

}  // namespace
}  // namespace canvora::engine1
