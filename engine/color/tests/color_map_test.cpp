#include "engine/color/color_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/color/color_models.h"
#include "engine/color/map_color_table.h"

namespace canvora::engine {
namespace {

// A map in which every field holds a value of its own.
ColorMap Distinct() {
    ColorMap map;
    map.lightnessShift = -3;
    map.chromaShift = 300;
    map.darkLimit = 8;
    map.lightLimit = 248;
    map.lowChromaLimit = 4;
    for (int i = 0; i < 256; ++i) {
        map.lightnessTarget[i] = static_cast<std::uint8_t>(i);
        map.chromaTarget[i] = static_cast<std::uint8_t>(255 - i);
    }
    int n = 0;
    for (auto& group : map.colors)
        for (auto& level : group)
            for (MapColor& c : level) {
                c = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n + 1), static_cast<std::uint8_t>(n + 2)};
                n += 3;
            }
    for (int i = 0; i < ColorMap::kReservedBytes; ++i) map.reserved[i] = static_cast<std::uint8_t>(7 * i);
    return map;
}

TEST(ColorMapTest, BytesSitWhereTheResourceLayoutPutsThem) {
    const ColorMap map = Distinct();
    const auto bytes = ColorMapBytes(map);
    EXPECT_EQ(bytes[0], 0xFD);  // -3 as a little-endian int16
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 300 & 0xFF);
    EXPECT_EQ(bytes[3], 300 >> 8);
    EXPECT_EQ(bytes[8], 4);
    EXPECT_EQ(bytes[10 + 200], 200);
    EXPECT_EQ(bytes[266 + 200], 55);
    // Group 7, lightness level 3, chroma level 2: offset 522 + 45 g + 9 l + 3 c.
    EXPECT_EQ(bytes[522 + 45 * 7 + 9 * 3 + 3 * 2], map.colors[7][3][2].red);
    EXPECT_EQ(bytes[522 + 45 * 7 + 9 * 3 + 3 * 2 + 2], map.colors[7][3][2].blue);
    EXPECT_EQ(bytes[1062 + 10], 70);

    ColorMap back;
    ASSERT_TRUE(ReadColorMap(bytes, &back));
    EXPECT_EQ(back, map);
}

TEST(ColorMapTest, AShortBufferIsRefusedAndALongerOneReadToItsMapLength) {
    const auto bytes = ColorMapBytes(Distinct());
    const ColorMap before = NeutralColorMap();
    for (std::size_t size : {std::size_t{0}, std::size_t{10}, std::size_t{1437}}) {
        ColorMap map = before;
        EXPECT_FALSE(ReadColorMap(std::span(bytes.data(), size), &map)) << size;
        EXPECT_EQ(map, before) << "a refused map leaves the old one whole";
    }
    // Asked for the bytes the engines read only: 1062 are enough, the
    // reserved bytes missing read 0, and 1061 are refused.
    for (int required : {ColorMap::kReadBytes, 0}) {
        ColorMap map = before;
        EXPECT_FALSE(ReadColorMap(std::span(bytes.data(), 1061), &map, required));
        EXPECT_EQ(map, before);
        ASSERT_TRUE(ReadColorMap(std::span(bytes.data(), 1070), &map, required));
        ColorMap expected = Distinct();
        std::fill(expected.reserved.begin() + 8, expected.reserved.end(), 0);
        EXPECT_EQ(map, expected);
    }
    std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
    longer.resize(2000, 0xAB);
    ColorMap map;
    ASSERT_TRUE(ReadColorMap(longer, &map));
    EXPECT_EQ(map, Distinct());
    EXPECT_FALSE(ReadColorMap(bytes, nullptr));
}

TEST(ColorMapTest, TheNeutralMapHoldsEachCellsOwnColour) {
    const ColorMap& map = NeutralColorMap();
    EXPECT_EQ(map.lightnessShift, 0);
    EXPECT_EQ(map.chromaShift, 0);
    EXPECT_EQ(map.lowChromaLimit, 0);
    // Red at mid 127, chroma 128: top 127 + 64, bottom 127 - 64.
    EXPECT_EQ(map.colors[0][2][1], (MapColor{191, 63, 63}));
    // Blue (group 8, hue 168) at mid 191, chroma 128.
    EXPECT_EQ(map.colors[8][1][1], (MapColor{127, 127, 255}));
    // Yellow-green (group 3, hue 63) halfway up sector 1: red falls to the middle.
    EXPECT_EQ(map.colors[3][2][1], (MapColor{127, 191, 63}));
    for (int g = 0; g < ColorMap::kGroups; ++g)
        for (int c = 0; c < ColorMap::kChromaLevels; ++c) {
            EXPECT_EQ(map.colors[g][0][c], (MapColor{255, 255, 255})) << "the white end holds no chroma";
            EXPECT_EQ(map.colors[g][4][c], (MapColor{0, 0, 0})) << "below black is black";
        }
    for (int l = 0; l < ColorMap::kLevels; ++l) {
        const std::uint8_t v = static_cast<std::uint8_t>(std::clamp(255 - 64 * l, 0, 255));
        EXPECT_EQ(map.colors[5][l][0], (MapColor{v, v, v}));
    }
}

// The largest channel error of the map over the colours its grid holds
// whole: mid lightness between levels 3 and 1 (63..191) and chroma up to
// 128. Toward white and black, and above chroma 128, the grid's cells reach
// out of the gamut and any map there bends colours toward grey.
int LargestError(const ColorMap& map) {
    MapColorTable table;
    table.Build(map);
    int worst = 0;
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; g += 3)
            for (int b = 0; b < 256; b += 3) {
                const int high = std::max({r, g, b}), low = std::min({r, g, b});
                const int mid = (high + low + 1) >> 1;
                if (mid < 63 || mid > 191 || high - low > 128) continue;
                ColorHcl c{r, g, b, 0, 0, 0};
                RgbToHcm(&c);
                const MapColor m = table.Lookup(c.hue, c.lightness, c.chroma);
                worst = std::max({worst, std::abs(m.red - r), std::abs(m.green - g), std::abs(m.blue - b)});
            }
    return worst;
}

TEST(ColorMapTest, TheNeutralMapGivesBackEveryColourItsGridHoldsWithinFourLevels) {
    // Through the resource bytes, as a painter module reads it.
    ColorMap map;
    ASSERT_TRUE(ReadColorMap(ColorMapBytes(NeutralColorMap()), &map));
    EXPECT_LE(LargestError(map), 4);
}

TEST(ColorMapTest, TheNeutralFixtureTellsASwappedChannelAndAWrongOrder) {
    struct Fault {
        const char* name;
        std::function<void(ColorMap&)> apply;
    };
    const Fault faults[] = {
        {"red and blue swapped", [](ColorMap& m) {
             for (auto& group : m.colors)
                 for (auto& level : group)
                     for (MapColor& c : level) std::swap(c.red, c.blue);
         }},
        {"groups one late", [](ColorMap& m) {
             std::rotate(m.colors.begin(), m.colors.begin() + 1, m.colors.end());
         }},
        {"lightness levels reversed", [](ColorMap& m) {
             for (auto& group : m.colors) std::reverse(group.begin(), group.end());
         }},
        {"chroma levels reversed", [](ColorMap& m) {
             for (auto& group : m.colors)
                 for (auto& level : group) std::reverse(level.begin(), level.end());
         }},
    };
    for (const Fault& fault : faults) {
        ColorMap map = NeutralColorMap();
        fault.apply(map);
        EXPECT_GT(LargestError(map), 40) << fault.name;
    }
}

}  // namespace
}  // namespace canvora::engine
