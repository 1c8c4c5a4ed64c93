#include "engine/color/map_color_table.h"

#include <gtest/gtest.h>

#include <numeric>

namespace canvora::engine {
namespace {

// Group g's colour at level l, chroma c: red 20 g, green 40 l, blue 100 c.
ColorMap Ramp() {
    ColorMap map;
    for (int g = 0; g < ColorMap::kGroups; ++g)
        for (int l = 0; l < ColorMap::kLevels; ++l)
            for (int c = 0; c < ColorMap::kChromaLevels; ++c)
                map.colors[g][l][c] = {static_cast<std::uint8_t>(20 * g), static_cast<std::uint8_t>(40 * l),
                                       static_cast<std::uint8_t>(100 * c)};
    return map;
}

TEST(MapColorTableTest, HuesLieBetweenTheirGroupAndTheNextOneRoundTheCircle) {
    MapColorTable table;
    table.Build(Ramp());
    struct Case {
        int hue;
        int red;
    };
    // Group 11 (red 220) runs toward group 0 (red 0): hue 251 is 20/21 of the way.
    const Case cases[] = {{0, 0}, {21, 20}, {31, 20 + 20 * 10 / 21}, {231, 220}, {241, 220 - 220 * 10 / 21},
                          {251, 220 - 220 * 20 / 21}};
    for (const Case& c : cases) {
        EXPECT_EQ(table.At(c.hue, 2, 1).red, c.red) << c.hue;
        EXPECT_EQ(table.At(c.hue, 2, 1).green, 80) << c.hue;
        EXPECT_EQ(table.At(c.hue, 2, 1).blue, 100) << c.hue;
    }
}

TEST(MapColorTableTest, TheLookupMeetsTheTableAtItsLevelsAndInterpolatesBetween) {
    MapColorTable table;
    table.Build(Ramp());
    // Mid lightness 255 - 64 l and chroma 128 c sit on the table.
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(table.Lookup(42, 255 - 64 * l, 128 * c), table.At(42, l, c)) << l << " " << c;
    // Halfway between levels 1 and 2 (dark 96: 32 of 64) and chroma levels 0 and 1 (64 of 128).
    const MapColor m = table.Lookup(42, 255 - 96, 64);
    EXPECT_EQ(m.green, 40 + (40 * 32 >> 6));
    EXPECT_EQ(m.blue, 50);
    // Mid 0 reaches 63/64 of the way to the row below black.
    EXPECT_EQ(table.Lookup(0, 0, 0).green, 120 + (40 * 63 >> 6));
}

TEST(MapColorTableTest, CurvesChangeTheTableColoursThroughHls) {
    std::array<std::uint8_t, 256> grey{}, same{};
    std::iota(same.begin(), same.end(), 0);
    MapColorTable table;
    table.Build(Ramp(), grey.data(), same.data());
    const MapColor c = table.At(100, 2, 2);
    EXPECT_EQ(c.red, c.green);
    EXPECT_EQ(c.green, c.blue) << "saturation 0 everywhere leaves greys";
    MapColorTable plain, identity;
    plain.Build(Ramp());
    identity.Build(Ramp(), nullptr, nullptr);
    EXPECT_EQ(identity.At(77, 3, 1), plain.At(77, 3, 1));
}

TEST(HistogramShiftTableTest, StrengthScalesTheMatchAndTheEndsFadeOut) {
    // A dark picture (levels 1..20) against a flat target: the match spreads
    // it, so it pulls every level above 20 toward white.
    int histogram[256] = {};
    for (int i = 1; i <= 20; ++i) histogram[i] = 100;
    std::array<std::uint8_t, 256> target{};
    target.fill(1);
    const auto none = HistogramShiftTable(histogram, target.data(), 0, 256);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(none[static_cast<std::size_t>(i)], i) << "strength 0 moves nothing";
    const auto noHistogram = HistogramShiftTable(nullptr, target.data(), 8, 1);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(noHistogram[static_cast<std::size_t>(i)], i) << "no histogram: the identity";

    const auto full = HistogramShiftTable(histogram, target.data(), 8, 1);
    const auto half = HistogramShiftTable(histogram, target.data(), 4, 1);
    EXPECT_EQ(full[0], 0);
    EXPECT_EQ(full[255], 255) << "the ends never move";
    EXPECT_GT(full[128], 128);
    EXPECT_GT(half[128], 128);
    EXPECT_LT(half[128], full[128]);
    const auto faded = HistogramShiftTable(histogram, target.data(), 8, 64);
    EXPECT_EQ(faded[128], full[128]);
    EXPECT_EQ(faded[10], 10 + (full[10] - 10) * 10 / 64);
}

}  // namespace
}  // namespace canvora::engine
