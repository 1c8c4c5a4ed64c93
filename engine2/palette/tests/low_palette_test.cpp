/*
 * Runs the low-colour palette on small synthetic pictures and checks the index image, the
 * context's palette and the return values. The fixture owns the context and its pictures; a test
 * sizes them first, then fills pixels and colours, and only then builds a LowPalette on them. The
 * palette writes its results back into the shared context and region map, which is where the
 * checks read them. Index pictures are written and compared as rows of digits, so an expected
 * result can be read as a drawing. The tests of Assimilate and TwistSmooth also look for leftover
 * mark bits, after cancelled runs as well.
 */
#include "engine2/palette/low_palette.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/color/color_distance.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::CreatePicture;
using canvora::imaging::testing::PaintPixels;

namespace canvora::engine2 {
namespace {

// A painting context of canvas size w x h whose front canvas, focus plane and
// region map the palette works on, as the region mask hands them.
class LowPaletteTest : public ::testing::Test {
protected:
    // Canvases have 24 bits per pixel, focus and region map 8, all of one size: several operations
    // ignore or refuse a focus plane whose size differs from the index. Calling this again creates
    // the pictures anew, so pixels must be painted afterwards.
    void SetUpCanvas(int w, int h) {
        for (Image* image : {&canvasA, &canvasB}) CreatePicture(*image, w, h, 24);
        for (Image* image : {&focus, &region}) CreatePicture(*image, w, h, 8);
        context.canvasA = &canvasA;
        context.canvasB = &canvasB;
        context.focusPlane = &focus;
        context.regionMap = &region;
        context.front = 1;
        context.colorDistance = &distance;
        context.canvasWidth = w;
        context.canvasHeight = h;
    }

    // Region map from rows of text, top row first in the text = stored row 0.
    void SetIndex(const std::vector<std::string>& rows) {
        // The first row sets the width, so all rows must be equally long.
        SetUpCanvas(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        PaintPixels(region, [&](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(rows[y][x] - '0'); });
    }

    // Reads the front canvas at the time of the call, so SetUpCanvas has to come first.
    LowPalettePlanes Planes() { return {context.Front(), &focus, &region, nullptr}; }

    std::vector<std::string> Index() {
        std::vector<std::string> rows;
        for (int y = 0; y < region.height; ++y) {
            std::string row;
            // Readable for colours 0 to 9 only; larger numbers come out as other characters.
            for (int x = 0; x < region.width; ++x) row += static_cast<char>('0' + region.GetRow(y)[x]);
            rows.push_back(row);
        }
        return rows;
    }

    // Tells a mark from a colour only while the colours stay below 128, since a colour such as 130
    // has bit 7 set itself.
    bool AnyMark() {
        for (int y = 0; y < region.height; ++y)
            for (int x = 0; x < region.width; ++x)
                if (region.GetRow(y)[x] & 0x80) return true;
        return false;
    }

    // Low colours given directly, as a palette loaded from the analysis would.
    void SetColors(const std::vector<std::array<int, 3>>& colors) {
        // Sets the count and the RGB values only. Tests that need pixel counts, as those of Parts
        // do, write them separately.
        context.paletteCount = static_cast<int>(colors.size());
        for (std::size_t i = 0; i < colors.size(); ++i) {
            context.palette[i].red = static_cast<std::uint8_t>(colors[i][0]);
            context.palette[i].green = static_cast<std::uint8_t>(colors[i][1]);
            context.palette[i].blue = static_cast<std::uint8_t>(colors[i][2]);
        }
    }

    PaintContext context;
    engine::ColorDistance distance;
    Image canvasA, canvasB, focus, region;
};

TEST_F(LowPaletteTest, AOneColourPictureMapsEveryPixelToThatColour) {
    SetUpCanvas(60, 40);
    canvasA.Fill(100, 150, 200);
    LowPalette palette(&context, Planes());
    palette.Sample(60, 2, 2, 100, 0.02, 0.5, -0.02, 1.02);
    const engine::ByteTable& curve = palette.SampleCurve();
    // Black, white and the colour; the repeated seeds merge down to the two
    // free centres the merge keeps at least.
    ASSERT_EQ(context.paletteCount, 4);
    // Entries 0 and 1 are the fixed black and white; the sampled centres start at 2 and hold the
    // colour after the sample curve, not the raw 100, 150, 200.
    EXPECT_EQ(context.palette[0].red, 0);
    EXPECT_EQ(context.palette[1].red, 255);
    for (int j = 2; j < 4; ++j) {
        EXPECT_EQ(context.palette[j].red, curve[100]);
        EXPECT_EQ(context.palette[j].green, curve[150]);
        EXPECT_EQ(context.palette[j].blue, curve[200]);
    }
    ASSERT_EQ(palette.Measure(), 1);
    std::set<int> used;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) used.insert(region.GetRow(y)[x]);
    // Entries 2 and 3 hold the same colour, so this also pins the tie: the lower number takes all
    // the pixels.
    EXPECT_EQ(used, std::set<int>{2});
    EXPECT_EQ(context.palette[2].pixelCount, 60 * 40);
    EXPECT_EQ(context.palette[2].backgroundCount, 60 * 40);
    // The index image's palette holds the same colours as B, G, R, 0.
    const std::uint8_t* p = region.GetPalette();
    // Entry 2 starts at byte 8, so red is byte 10 and blue byte 8.
    EXPECT_EQ(p[4 * 2 + 2], curve[100]);
    EXPECT_EQ(p[4 * 2 + 0], curve[200]);
}

TEST_F(LowPaletteTest, SampleKeepsEveryIndexWithinAByte) {
    SetUpCanvas(64, 64);
    PaintPixels(canvasA, [](int x, int y, std::uint8_t* p) {
        // With 64 columns x * 4 runs from 0 to 252, so the picture spreads over a wide range of
        // colours.
        p[0] = static_cast<std::uint8_t>(x * 4);
        p[1] = static_cast<std::uint8_t>(y * 4);
        p[2] = static_cast<std::uint8_t>((x * y) & 0xFF);
    });
    LowPalette palette(&context, Planes());
    palette.Sample(1000, 0, 0, 100, 0.0005, 0, 0, 1);
    EXPECT_LE(context.paletteCount, 256);
    // The free centres reach their cap, which shows that the limit of 256 above was really put to
    // the test.
    EXPECT_EQ(palette.Clusters().FreeCount(), LowPalette::kMaxSampledColors);
}

TEST_F(LowPaletteTest, EveryPixelGetsExactlyTheNearestSearchAnswer) {
    // Far more colours than the search's memory has slots, many of them
    // repeated, with the allowance of MeasureValid changing by focus.
    SetUpCanvas(400, 300);
    PaintPixels(canvasA, [](int x, int y, std::uint8_t* p) {
        // The casts wrap modulo 256, which scatters the colours and makes some of them return in
        // distant places.
        p[0] = static_cast<std::uint8_t>(x * 7 + y);
        p[1] = static_cast<std::uint8_t>((x / 3) * (y / 5));
        p[2] = static_cast<std::uint8_t>(y * 3 - x);
    });
    PaintPixels(focus, [](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>((x + 2 * y) % 256); });
    LowPalette palette(&context, Planes());
    palette.Sample(60, 2, 2, 100, 0.02, 0.5, -0.02, 1.02);
    std::uint8_t valid[256];
    // Rounds down to a multiple of 3: focus 198, 199 and 200 all get 198, while 201 gets 201.
    for (int f = 0; f < 256; ++f) valid[f] = static_cast<std::uint8_t>(f / 3 * 3);
    const engine::ByteTable& curve = palette.SampleCurve();
    for (const bool withValid : {false, true}) {
        // Both variants run on the same sampled centres and overwrite the region map, so each is
        // checked before the next one starts.
        ASSERT_EQ(withValid ? palette.MeasureValid(valid) : palette.Measure(), 1);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                const std::uint8_t* p = canvasA.GetRow(y, x);
                // The search works on colours after the curve, so the expected answer has to send
                // each channel through it too.
                const std::uint8_t colour[3] = {curve[p[0]], curve[p[1]], curve[p[2]]};
                const int f = focus.GetRow(y)[x];
                // The allowance handed to the search is one more than the table value: focus 200
                // gives 198, hence 199.
                const int expected = withValid ? palette.Clusters().NearestValid(colour, valid[f] + 1)
                                               : palette.Clusters().Nearest(colour);
                // ASSERT stops at the first wrong pixel; EXPECT could print up to 120000 failures
                // per variant.
                ASSERT_EQ(region.GetRow(y)[x], expected) << x << "," << y << (withValid ? " valid" : "");
            }
    }
}

TEST_F(LowPaletteTest, MeasureSplitsSubjectAndBackgroundByFocus) {
    SetUpCanvas(10, 10);
    canvasA.Fill(200, 30, 30);
    // Sits right on the boundary: three columns of 200 make 30 subject pixels, seven columns of
    // 199 make 70 background pixels. Focus 200 therefore already counts as subject.
    PaintPixels(focus, [](int x, int, std::uint8_t* p) { *p = x < 3 ? 200 : 199; });
    LowPalette palette(&context, Planes());
    palette.Sample(10, 2, 2, 100, 0.02, 0.5, -0.02, 1.02);
    palette.Measure();
    // The canvas has one colour, so the entry of any pixel holds the counts of the whole picture.
    const int c = region.GetRow(0)[0];
    EXPECT_EQ(context.palette[c].subjectCount, 30);
    EXPECT_EQ(context.palette[c].backgroundCount, 70);
}

TEST_F(LowPaletteTest, LoadCacheTakesASavedPaletteAndRefusesADamagedOne) {
    SetUpCanvas(40, 40);
    PaintPixels(canvasA, [](int x, int y, std::uint8_t* p) {
        p[0] = x < 20 ? 30 : 220;
        p[1] = y < 20 ? 60 : 180;
        p[2] = 90;
    });
    LowPalette saver(&context, Planes());
    saver.Sample(60, 2, 2, 100, 0.02, 0.5, -0.02, 1.02);
    std::vector<std::uint8_t> store(1000);
    ASSERT_EQ(saver.SaveCache(store.data(), 1000), 1);
    const int saved = context.paletteCount;
    // A copy, because the loader writes into the same context palette this entry comes from.
    const LowColor third = context.palette[2];

    // Cleared so that the count checked below can only come from the loaded record.
    context.paletteCount = 0;
    LowPalette loader(&context, Planes());
    ASSERT_EQ(loader.LoadCache(store.data(), 1000), 1);
    EXPECT_EQ(context.paletteCount, saved);
    EXPECT_EQ(context.palette[2].red, third.red);
    EXPECT_EQ(context.palette[2].hue, third.hue);

    std::vector<std::uint8_t> damaged = store;
    damaged[4] = 0xFF;  // 255 + 256 x ... centres: far past the record
    // Together with the byte before it this makes the low 16 bits of the count 255 + 127 x 256 =
    // 32767.
    damaged[5] = 0x7F;
    EXPECT_EQ(loader.LoadCache(damaged.data(), 1000), 0);
    // The context still holds the palette loaded just before, so a partly applied record would
    // show here.
    EXPECT_EQ(context.paletteCount, saved) << "a refused record changes nothing";
    EXPECT_EQ(loader.LoadCache(store.data(), 20), 0) << "the record does not fit in 20 bytes";

    // A well-formed record of 1-byte vectors: the table would read two bytes
    // past each centre.
    std::vector<std::uint8_t> grey = {1, 0, 0, 0, 2, 0, 0, 0, 10, 200, 0, 0, 0, 0, 0, 0, 0, 0};
    // The size passed is the record's true 18 bytes, so the refusal has to come from the vector
    // length and not from missing room.
    EXPECT_EQ(loader.LoadCache(grey.data(), static_cast<std::int64_t>(grey.size())), 0);
    EXPECT_EQ(context.paletteCount, saved);
}

TEST_F(LowPaletteTest, MakeDistanceIsSymmetricAndZeroOnlyForEqualColours) {
    SetUpCanvas(8, 8);
    // Colours 2 and 3 differ by one step per channel and 4 and 5 are equal: the closest pair that
    // must stay apart, and a pair that must not.
    SetColors({{0, 0, 0}, {255, 255, 255}, {128, 128, 128}, {129, 129, 129}, {200, 40, 40}, {200, 40, 40}});
    LowPalette palette(&context, Planes());
    const std::uint8_t* table = palette.MakeDistance(-0.04, 0, 0.1, 1.9);
    const int n = 6;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k) {
            // The table is n x n bytes, row by row; entry i * n + k is the distance between
            // colours i and k.
            EXPECT_EQ(table[i * n + k], table[k * n + i]);
            const bool same = context.palette[i].red == context.palette[k].red && context.palette[i].green == context.palette[k].green &&
                              context.palette[i].blue == context.palette[k].blue;
            if (same) EXPECT_EQ(table[i * n + k], 0) << i << "," << k;
            else EXPECT_GE(table[i * n + k], 1) << i << "," << k;
        }
}

TEST_F(LowPaletteTest, ReduceFillsALonePixelButKeepsADiagonalLineBetweenTwoAreas) {
    SetIndex({
        "11111",
        "11111",
        "11211",
        "11111",
        "11111",
    });
    LowPalette lone(&context, Planes());
    ASSERT_EQ(lone.Reduce(1), 1);
    EXPECT_EQ(Index()[2], "11111");

    // Area 1 on one side of the diagonal, area 3 on the other, a line of 2
    // between them: the diagonal rules keep the line. (Only at the corner
    // where the line meets the picture edge do the repeated edge pixels let
    // the line widen by a pixel per pass.)
    std::vector<std::string> rows;
    for (int y = 0; y < 10; ++y) {
        std::string row;
        // Row 0 becomes 2333333333 and row 9 becomes 1111111112.
        for (int x = 0; x < 10; ++x) row += x == y ? '2' : (x > y ? '3' : '1');
        rows.push_back(row);
    }
    SetIndex(rows);
    LowPalette line(&context, Planes());
    line.Reduce(2);
    const auto after = Index();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(after[i][i], '2') << i;
    // Two passes can widen the line near the top corner, so rows 0 to 2 are checked only on the
    // diagonal itself.
    for (int y = 3; y < 10; ++y) EXPECT_EQ(after[y], rows[y]) << y;
}

TEST_F(LowPaletteTest, ReduceReadsUnchangedNeighboursWithinAPass) {
    // A two-pixel spur: with in-place reads the second pixel would see the
    // first already filled and fill too; with buffered rows both see the spur.
    SetIndex({
        "0000",
        "0220",
        "0000",
    });
    LowPalette palette(&context, Planes());
    // Each 2 has a 0 above and a 0 below. Left and right differ, 0 on one side and 2 on the other,
    // so the vertical pair decides.
    palette.Reduce(1);
    EXPECT_EQ(Index()[1], "0000") << "each spur pixel has equal left/right or up/down";
}

TEST_F(LowPaletteTest, MergeKeepsColoursThatAreTooFarOrInFocus) {
    SetColors({{0, 0, 0}, {255, 255, 255}, {120, 60, 30}, {122, 61, 31}});
    const std::vector<std::string> picture = {
        "2222",
        "2322",
        "2222",
    };
    auto run = [&](int distanceLimit, int focusValue, int focusLimit) {
        // Has to come before the focus fill, because SetIndex creates the focus plane anew.
        SetIndex(picture);
        SetColors({{0, 0, 0}, {255, 255, 255}, {120, 60, 30}, {122, 61, 31}});
        focus.FillValue(focusValue);
        LowPalette palette(&context, Planes());
        // Merge asks for distances between colours, so the table must exist first.
        palette.MakeDistance(0.02, 0, 0, 1.0);
        palette.Merge(1, distanceLimit, focusLimit);
        return Index()[1];
    };
    // Limit 255 admits any byte distance and focus 0 lies below 128, so the lone 3 is replaced.
    // Each of the next two runs changes just one of these conditions.
    EXPECT_EQ(run(255, 0, 128), "2222") << "close enough and out of focus";
    EXPECT_EQ(run(0, 0, 128), "2322") << "every candidate is farther than 0";
    EXPECT_EQ(run(255, 200, 128), "2322") << "in focus";
}

TEST_F(LowPaletteTest, PartsWithOneBandKeepsAtMostItsColourBudget) {
    SetUpCanvas(6, 1);
    SetColors({{0, 0, 0}, {255, 255, 255}, {250, 0, 0}, {0, 250, 0}, {0, 0, 250}, {240, 10, 10}});
    const std::uint8_t pixels[6] = {2, 3, 4, 5, 2, 3};
    for (int x = 0; x < 6; ++x) region.GetRow(0)[x] = pixels[x];
    context.palette[2].pixelCount = 10;
    context.palette[3].pixelCount = 8;
    context.palette[4].pixelCount = 6;
    context.palette[5].pixelCount = 1;
    LowPalette palette(&context, Planes());
    // The single limit of 256 lies above every focus value, so the one band takes all pixels.
    const int limits[] = {256}, colors[] = {3}, differences[] = {0};
    // Red (2) has the most pixels and comes first. Green and blue are both 125000 away from it, so
    // the lower number, 3, follows and then 4. Colour 5, only 300 from red, no longer fits the
    // budget of three.
    const int made = palette.Parts(1, limits, colors, differences);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(context.paletteCount, 3);
    // Red, green and blue stand for the rest; the near-red 5 goes with red,
    // and so do the unused black and white (nearest by RGB).
    std::vector<int> origins;
    for (int x = 0; x < 6; ++x) origins.push_back(palette.Origin(region.GetRow(0)[x]));
    // Pixel colours 2, 3, 4, 5, 2, 3 trace back to these old numbers; only the 5 has changed, to
    // 2.
    EXPECT_EQ(origins, (std::vector<int>{2, 3, 4, 2, 2, 3}));
    // New numbers are given in the order of the old colours: old 0, black, is represented by red,
    // so red becomes entry 0.
    EXPECT_EQ(context.palette[0].red, 250);
}

TEST_F(LowPaletteTest, PartsGivesEachFocusBandItsOwnColours) {
    SetUpCanvas(4, 1);
    SetColors({{0, 0, 0}, {255, 255, 255}, {250, 0, 0}, {0, 250, 0}});
    for (int x = 0; x < 4; ++x) {
        region.GetRow(0)[x] = static_cast<std::uint8_t>(x < 2 ? 2 : 3);
        // Even columns get focus 10 and odd ones 220, so both old colours occur in both bands.
        focus.GetRow(0)[x] = static_cast<std::uint8_t>(x % 2 ? 220 : 10);
    }
    for (int i = 0; i < 4; ++i) context.palette[i].pixelCount = 5;
    LowPalette palette(&context, Planes());
    const int limits[] = {128, 256}, colors[] = {2, 4}, differences[] = {0, 0};
    // Band 0 keeps two colours, black and white, and band 1 all four, which makes six entries.
    const int made = palette.Parts(2, limits, colors, differences);
    ASSERT_GT(made, 2);
    for (int x = 0; x < 4; ++x) {
        const int i = region.GetRow(0)[x];
        EXPECT_EQ(palette.Part(i), x % 2 ? 1 : 0) << x;
    }
}

// Only regions below 5 pixels merge: the length and edge limits of 0 admit
// no neighbour of a larger region.
MergeParams SmallRegionsMerge(int loops) { return {loops, 5, 0, 0, 0, 0, 0, 0, 255, 255}; }

// The 2 x 2 patch of 3 covers 4 pixels, just under the limit of 5, in a field of 140 pixels of
// colour 2.
std::vector<std::string> PatchPicture() {
    std::vector<std::string> rows(12, "222222222222");
    rows[5] = "222223322222";
    rows[6] = "222223322222";
    return rows;
}

TEST_F(LowPaletteTest, AssimilateWithNoLoopsChangesNothing) {
    SetIndex(PatchPicture());
    SetColors({{0, 0, 0}, {255, 255, 255}, {120, 60, 30}, {30, 60, 120}});
    LowPalette palette(&context, Planes());
    palette.MakeDistance(0.02, 0, 0, 1.0);
    EXPECT_EQ(palette.Assimilate(SmallRegionsMerge(0)), 0);
    EXPECT_EQ(Index(), PatchPicture());
}

TEST_F(LowPaletteTest, AssimilateMergesASmallRegionIntoItsNeighbourAndLeavesNoMark) {
    SetIndex(PatchPicture());
    SetColors({{0, 0, 0}, {255, 255, 255}, {120, 60, 30}, {30, 60, 120}});
    LowPalette palette(&context, Planes());
    palette.MakeDistance(0.02, 0, 0, 1.0);
    // Pass 1 leaves the field of 140 alone and repaints the patch. Pass 2 finds one region of 144
    // pixels without any contact, changes nothing and ends the loop early, hence 0.
    EXPECT_EQ(palette.Assimilate(SmallRegionsMerge(5)), 0) << "the last pass found nothing more";
    for (const auto& row : Index()) EXPECT_EQ(row, "222222222222");
    EXPECT_FALSE(AnyMark());
}

TEST_F(LowPaletteTest, ACancelLeavesNoMarkBehind) {
    // Set from the start, so the cancel is noticed at the end of the first row. By then the flood
    // from the top left corner has marked the whole field of 2, and those marks must be cleared.
    int cancel = 1;
    SetIndex(PatchPicture());
    context.cancel = &cancel;
    SetColors({{0, 0, 0}, {255, 255, 255}, {120, 60, 30}, {30, 60, 120}});
    LowPalette palette(&context, Planes());
    palette.MakeDistance(0.02, 0, 0, 1.0);
    EXPECT_EQ(palette.Assimilate(SmallRegionsMerge(5)), 0);
    EXPECT_FALSE(AnyMark());
    // TwistSmooth asks for the cancel after each line and reports 0 if either of its sweeps was
    // stopped.
    EXPECT_EQ(palette.TwistSmooth(256), 0);
    EXPECT_FALSE(AnyMark());
}

TEST_F(LowPaletteTest, AssimilateRefusesWithoutADistanceTable) {
    SetIndex({"23"});
    SetColors({{0, 0, 0}, {255, 255, 255}, {1, 2, 3}, {4, 5, 6}});
    LowPalette palette(&context, Planes());
    // MakeDistance was not called, so Assimilate returns before it touches a pixel.
    EXPECT_EQ(palette.Assimilate(SmallRegionsMerge(3)), 0);
    EXPECT_EQ(Index()[0], "23");
}

TEST_F(LowPaletteTest, TwistSmoothLeavesStraightBordersAndNoMarks) {
    std::vector<std::string> rows;
    // Gives a vertical border between 2 and 3 in the upper half and a horizontal one above the 4s,
    // so both sweeps have a border to follow.
    for (int y = 0; y < 12; ++y) rows.push_back(y < 6 ? "222223333333" : "444444444444");
    SetIndex(rows);
    const auto before = Index();
    LowPalette palette(&context, Planes());
    EXPECT_EQ(palette.TwistSmooth(256), 1);
    // A straight border has only offsets of 0, and averaging zeros keeps them, so each pixel is
    // repainted in its own colour.
    EXPECT_EQ(Index(), before);
    EXPECT_FALSE(AnyMark());
}

TEST_F(LowPaletteTest, TwistSmoothEvensOutAJaggedBorder) {
    // A vertical border with a one-row notch: the smoothed border spreads the
    // notch over its neighbours instead of keeping a one-pixel step.
    std::vector<std::string> rows;
    // The last 2 sits in column 3, but in row 6 it sits in column 6.
    for (int y = 0; y < 12; ++y) rows.push_back(y == 6 ? "222222233333" : "222233333333");
    SetIndex(rows);
    LowPalette palette(&context, Planes());
    palette.TwistSmooth(256);
    const auto after = Index();
    EXPECT_NE(after, rows);
    EXPECT_FALSE(AnyMark());
    // Every row still holds one border from 2 to 3.
    for (const auto& row : after) {
        const auto first3 = row.find('3');
        ASSERT_NE(first3, std::string::npos);
        // No 2 may follow the first 3, or the repainting would have torn the border into pieces.
        EXPECT_EQ(row.find('2', first3), std::string::npos) << row;
    }
}

TEST_F(LowPaletteTest, TwistSmoothKeepsColoursAbove127) {
    // The jagged border of the test above between colours 130 and 200: a mark
    // kept in bit 7 would turn them into 2 and 72 wherever it was cleared.
    std::vector<std::string> rows;
    for (int y = 0; y < 12; ++y) rows.push_back(y == 6 ? "222222233333" : "222233333333");
    SetIndex(rows);
    // SetIndex can only write digits, so the high colours are put in afterwards: 2 becomes 130 and
    // 3 becomes 200.
    PaintPixels(region, [](int, int, std::uint8_t* p) { *p = *p == 2 ? 130 : 200; });
    LowPalette palette(&context, Planes());
    ASSERT_EQ(palette.TwistSmooth(256), 1);
    std::set<int> used;
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x) used.insert(region.GetRow(y)[x]);
    // A set of exactly these two values shows that no pixel lost bit 7 and that neither colour
    // vanished.
    EXPECT_EQ(used, (std::set<int>{130, 200}));
    int moved = 0;
    // Counts the pixels that differ from the painted picture; without this check a sweep that did
    // nothing would pass too.
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x) moved += region.GetRow(y)[x] != (rows[y][x] == '2' ? 130 : 200);
    EXPECT_GT(moved, 0) << "the border was smoothed, as with small colours";
}

}  // namespace
}  // namespace canvora::engine2
