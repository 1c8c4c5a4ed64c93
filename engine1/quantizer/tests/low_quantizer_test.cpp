/*
 * Runs the quantizer on small painted pictures and compares its palette, label plane, counts and
 * merge map with values worked out from the painting. Most tests follow the same path: paint a
 * source and a plane of equal size, call Quantize, then MapPixels, then read the results back. The
 * merge test goes on from there, since it needs the pixel counts, while the filter test paints its
 * labels directly and skips the palette altogether.
 */
#include "engine1/quantizer/low_quantizer.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine1 {
namespace {

using imaging::testing::ByteAt;
using imaging::testing::NewPicture;
using imaging::testing::PixelBytes;
using Painter = std::function<void(int x, int y, std::uint8_t* pixel)>;

struct Rgb {
    int r, g, b;
};

// Vertical bars of flat colours, each bar 12 pixels wide.
Painter Bars(const std::vector<Rgb>& colours) {
    // The list is copied into the painter, so it may outlive the caller's vector. After the last
    // colour the bars begin again.
    return [colours](int x, int, std::uint8_t* p) {
        const Rgb& c = colours[static_cast<std::size_t>(x / 12) % colours.size()];
        p[0] = static_cast<std::uint8_t>(c.b);
        p[1] = static_cast<std::uint8_t>(c.g);
        p[2] = static_cast<std::uint8_t>(c.r);
    };
}

// The colours lie far apart, so that each keeps its own cell and a border between two bars fails
// the flat test.
const std::vector<Rgb> kFlatColours = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {230, 230, 230}, {20, 20, 20}};

TEST(LowQuantizerTest, KFlatColoursGiveKEntriesAndTheLabelPlaneFollowsThem) {
    for (bool curve : {false, true}) {
        for (std::size_t k = 1; k <= kFlatColours.size(); ++k) {
            const std::vector<Rgb> colours(kFlatColours.begin(), kFlatColours.begin() + static_cast<long>(k));
            // Each colour gets three separate bars, which shows that a label depends on the colour
            // and not on the place. Inside a bar, the columns away from its sides remain flat and
            // feed the histogram.
            const int w = static_cast<int>(12 * k) * 3, h = 40;
            auto source = NewPicture(w, h, 24, Bars(colours));
            auto plane = NewPicture(w, h, 8, [](int, int, std::uint8_t* p) { *p = 0; });
            LowQuantizer quantizer(source.get(), plane.get());
            ASSERT_TRUE(quantizer.Valid());
            // Set before Quantize, because the histogram and the table both read the curve.
            if (curve) quantizer.SetCurve(0.02, 0, 0, 1.0);
            ASSERT_EQ(quantizer.Quantize(64, 0), 1);
            ASSERT_EQ(quantizer.MapPixels(), 1);
            EXPECT_EQ(quantizer.Count(), static_cast<int>(k)) << "curve " << curve;

            // One label per colour, a different one for each, counted right.
            std::map<int, int> labelOfColour;
            std::array<int, 256> pixels{};
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int colour = (x / 12) % static_cast<int>(k);
                    const int label = ByteAt(*plane, x, y);
                    ASSERT_LT(label, quantizer.Count());
                    // The first pixel of a colour fixes the label expected of all its later
                    // pixels; emplace leaves an existing pair alone.
                    const auto [it, fresh] = labelOfColour.emplace(colour, label);
                    ASSERT_EQ(it->second, label) << "colour " << colour << " at " << x << "," << y;
                    ++pixels[static_cast<std::size_t>(label)];
                }
            std::set<int> labels;
            for (const auto& [colour, label] : labelOfColour) labels.insert(label);
            // Fewer labels than k would mean that two colours share one.
            EXPECT_EQ(labels.size(), k);
            for (int i = 0; i < quantizer.Count(); ++i) {
                const LowColor& e = quantizer.Palette()[i];
                EXPECT_EQ(e.total, pixels[static_cast<std::size_t>(i)]);
                EXPECT_EQ(e.inside + e.outside, e.total);
            }
            // Without the chroma curve each entry lies near the colour it
            // stands for (a cell is 17 wide); the curve moves the cells.
            for (const auto& [colour, label] : labelOfColour) {
                if (curve) break;
                const LowColor& e = quantizer.Palette()[label];
                const Rgb& c = colours[static_cast<std::size_t>(colour)];
                // Red 200 falls in cell 12, shown as 204, and 40 in cell 2, shown as 34. So (200,
                // 40, 40) is off by 4 + 6 + 6 = 16 before any rounding in the hue-chroma-lightness
                // trip, well within 72.
                EXPECT_LE(std::abs(e.red - c.r) + std::abs(e.green - c.g) + std::abs(e.blue - c.b), 3 * 24)
                    << "colour " << colour;
            }
        }
    }
}

TEST(LowQuantizerTest, ThePlanesColourTableHoldsThePaletteAndBlackBeyondIt) {
    auto source = NewPicture(72, 40, 24, Bars(kFlatColours));
    auto plane = NewPicture(72, 40, 8, [](int, int, std::uint8_t* p) { *p = 0; });
    LowQuantizer quantizer(source.get(), plane.get());
    ASSERT_EQ(quantizer.Quantize(64, 0), 1);
    const auto table = imaging::testing::PaletteBytes(*plane);
    // 256 colours of four bytes each: blue, green, red and a zero.
    ASSERT_EQ(table.size(), 1024u);
    for (int i = 0; i < 256; ++i) {
        const bool used = i < quantizer.Count();
        const LowColor& e = quantizer.Palette()[i];
        EXPECT_EQ(table[4 * i], used ? e.blue : 0) << i;
        EXPECT_EQ(table[4 * i + 1], used ? e.green : 0) << i;
        EXPECT_EQ(table[4 * i + 2], used ? e.red : 0) << i;
    }
}

TEST(LowQuantizerTest, ColourCountsOutsideTwoTo256AreRefused) {
    auto source = NewPicture(40, 40, 24, Bars(kFlatColours));
    auto plane = NewPicture(40, 40, 8, [](int, int, std::uint8_t* p) { *p = 0; });
    // 1 and 257 lie just outside the range; 0 and -5 are further below it.
    for (int n : {1, 257, 0, -5}) {
        LowQuantizer quantizer(source.get(), plane.get());
        EXPECT_EQ(quantizer.Quantize(n, 0), 0) << n;
        EXPECT_EQ(quantizer.Count(), 0) << n;
    }
    // Without a plane each call has to return 0 before it touches the missing image.
    LowQuantizer noPlane(source.get(), nullptr);
    EXPECT_FALSE(noPlane.Valid());
    EXPECT_EQ(noPlane.Quantize(64, 0), 0);
    EXPECT_EQ(noPlane.MapPixels(), 0);
    EXPECT_EQ(noPlane.ModeFilter(2), 0);
    auto small = NewPicture(39, 40, 8, [](int, int, std::uint8_t* p) { *p = 0; });
    EXPECT_FALSE(LowQuantizer(source.get(), small.get()).Valid()) << "a plane of another size";
}

TEST(LowQuantizerTest, OneFlatColourGivesOneEntryAndAnAllEdgePictureTheBlackCell) {
    auto flat = NewPicture(40, 36, 24, [](int, int, std::uint8_t* p) { p[0] = 30, p[1] = 140, p[2] = 220; });
    // The plane starts at 9, so the zeros read at the end must have been written by MapPixels.
    auto plane = NewPicture(40, 36, 8, [](int, int, std::uint8_t* p) { *p = 9; });
    for (int n : {2, 64, 256}) {
        LowQuantizer quantizer(flat.get(), plane.get());
        ASSERT_EQ(quantizer.Quantize(n, 0), 1);
        ASSERT_EQ(quantizer.MapPixels(), 1);
        // All n colours travel down to the one cell with weight, where they still make a single
        // entry.
        EXPECT_EQ(quantizer.Count(), 1) << n;
        // The total includes the border pixels, although the histogram leaves them out.
        EXPECT_EQ(quantizer.Palette()[0].total, 40 * 36);
    }
    for (std::uint8_t label : PixelBytes(*plane)) ASSERT_EQ(label, 0);

    // Neighbours differ by 255 in every channel, a squared distance of 195075 against the limit of
    // 768. No pixel is flat, so the black cell stands in for the whole picture.
    auto checker = NewPicture(40, 36, 24, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = (x + y) % 2 ? 255 : 0; });
    LowQuantizer quantizer(checker.get(), plane.get());
    ASSERT_EQ(quantizer.Quantize(64, 0), 1);
    ASSERT_EQ(quantizer.Count(), 1);
    const LowColor& e = quantizer.Palette()[0];
    EXPECT_EQ(e.red + e.green + e.blue, 0);
    EXPECT_EQ(e.cellR + e.cellG + e.cellB, 0);
}

TEST(LowQuantizerTest, TheCentralAreaIsStrictlyInsideTheMiddle) {
    // 14.64 and 85.36 are cut to 14 and 85 for the width, 8.79 and 51.21 to 8 and 51 for the
    // height.
    const CentralArea area = CentralArea::Of(100, 60);
    EXPECT_EQ(area.xLow, 14);
    EXPECT_EQ(area.xHigh, 85);
    EXPECT_EQ(area.yLow, 8);
    EXPECT_EQ(area.yHigh, 51);
    EXPECT_FALSE(area.Contains(14, 30)) << "a pixel on x = xlo is outside";
    EXPECT_TRUE(area.Contains(15, 30));
    EXPECT_FALSE(area.Contains(50, 51));

    // Left half one colour, right half another: the counts split by the area.
    auto source = NewPicture(100, 60, 24, [](int x, int, std::uint8_t* p) { p[0] = p[1] = p[2] = x < 50 ? 30 : 220; });
    auto plane = NewPicture(100, 60, 8, [](int, int, std::uint8_t* p) { *p = 0; });
    LowQuantizer quantizer(source.get(), plane.get());
    ASSERT_EQ(quantizer.Quantize(64, 0), 1);
    ASSERT_EQ(quantizer.MapPixels(), 1);
    const int left = ByteAt(*plane, 10, 10);
    // Both bounds are excluded: columns 15 to 49 and rows 9 to 50 make 35 * 42 = 1470 pixels
    // inside. The other 1530 of the left half's 3000 are outside.
    EXPECT_EQ(quantizer.Palette()[left].inside, (50 - 15) * (51 - 9));
    EXPECT_EQ(quantizer.Palette()[left].outside, 50 * 60 - (50 - 15) * (51 - 9));
}

TEST(LowQuantizerTest, MergeColorsKeepsFarApartColoursMostFrequentFirst) {
    std::vector<Rgb> colours = {{200, 40, 40}, {212, 52, 40}, {40, 40, 200}, {230, 230, 230}};
    // The second bar is twice as wide as the others.
    auto source = NewPicture(100, 40, 24, [&](int x, int, std::uint8_t* p) {
        const Rgb& c = colours[x < 20 ? 0 : x < 60 ? 3 : x < 80 ? 2 : 1];
        p[0] = static_cast<std::uint8_t>(c.b), p[1] = static_cast<std::uint8_t>(c.g), p[2] = static_cast<std::uint8_t>(c.r);
    });
    auto plane = NewPicture(100, 40, 8, [](int, int, std::uint8_t* p) { *p = 0; });
    LowQuantizer quantizer(source.get(), plane.get());
    ASSERT_EQ(quantizer.Quantize(64, 0), 1);
    ASSERT_EQ(quantizer.MapPixels(), 1);
    // Red 200 and 212 fall in cells 12 and 13, green 40 and 52 in cells 2 and 3.
    ASSERT_EQ(quantizer.Count(), 4) << "the reds lie in neighbouring cells";
    const int white = ByteAt(*plane, 40, 5);

    // The corners of the colour cube are only about 442 apart, so just the first choice remains.
    // That is white, with 1600 pixels against 800 for each of the others.
    EXPECT_EQ(quantizer.MergeColors(64, 1000, nullptr), 1) << "nothing lies 1000 apart";
    for (int i = 0; i < quantizer.Count(); ++i) EXPECT_EQ(quantizer.MergeMap()[i], white) << i;

    // The two red cells lie 17 apart in red and in green: 289 + 289 = 578, below 40 * 40 = 1600.
    const int kept = quantizer.MergeColors(64, 40, nullptr);
    EXPECT_EQ(kept, quantizer.Count() - 1) << "the two reds are closer than 40";
    EXPECT_EQ(quantizer.MergeMap()[ByteAt(*plane, 10, 5)], quantizer.MergeMap()[ByteAt(*plane, 90, 5)]);
    EXPECT_EQ(quantizer.MergeMap()[white], white);

    std::array<std::uint8_t, 256> flatten{};
    // Equal colours have distance 0, which is less than 1 * 1, so nothing joins the first choice.
    EXPECT_EQ(quantizer.MergeColors(64, 1, flatten.data()), 1) << "every colour through the table is black";
}

TEST(LowQuantizerTest, ModeFiltersCleanThePlaneAndTheMaskedOneOnlyBelowItsThreshold) {
    auto source = NewPicture(30, 30, 24, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 0; });
    // A one-pixel line of 5 stands in a field of 1, and a straight border to 2 lies at column 20.
    // The labels are painted by hand, as the filters need neither Quantize nor MapPixels.
    auto plane = NewPicture(30, 30, 8, [](int x, int, std::uint8_t* p) { *p = x == 12 ? 5 : x < 20 ? 1 : 2; });
    auto mask = NewPicture(30, 30, 8, [](int, int y, std::uint8_t* p) { *p = y < 15 ? 10 : 200; });
    LowQuantizer quantizer(source.get(), plane.get());
    const auto before = PixelBytes(*plane);
    // Every mask byte is at least 0, so each pixel is left alone, yet the call still succeeds.
    EXPECT_EQ(quantizer.ModeFilterBelow(1, mask.get(), 0), 1);
    EXPECT_EQ(PixelBytes(*plane), before) << "threshold 0: nothing is below it";
    // The upper half of the mask, 10, is below 100 and gets filtered; the lower half, 200, is not.
    EXPECT_EQ(quantizer.ModeFilterBelow(1, mask.get(), 100), 1);
    EXPECT_EQ(ByteAt(*plane, 12, 5), 1) << "the line goes where the mask is low";
    EXPECT_EQ(ByteAt(*plane, 12, 25), 5) << "and stays where it is high";
    EXPECT_EQ(quantizer.ModeFilter(1), 1);
    EXPECT_EQ(ByteAt(*plane, 12, 25), 1);
    EXPECT_EQ(ByteAt(*plane, 19, 25), 1) << "the straight border stays";
    EXPECT_EQ(ByteAt(*plane, 20, 25), 2);
    // One column too few is enough for the mask to be refused.
    auto wrongMask = NewPicture(29, 30, 8, [](int, int, std::uint8_t* p) { *p = 0; });
    EXPECT_EQ(quantizer.ModeFilterBelow(1, wrongMask.get(), 100), 0);
}

}  // namespace
}  // namespace canvora::engine1
