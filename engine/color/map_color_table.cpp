/*
 * Spreads a colour map's twelve hue groups over 252 hues, optionally bending saturation and
 * lightness through curves, and derives tables that pull a histogram toward a target. Groups are
 * blended channel by channel in RGB first, so the curves act on the blended colour.
 */
#include "engine/color/map_color_table.h"

#include <algorithm>

#include "engine/color/color_models.h"
#include "engine/curves/byte_table.h"

namespace canvora::engine {

namespace {

constexpr int kHuesPerGroup = 21;
constexpr int kShiftSmoothing = 10;

std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

void MapColorTable::Build(const ColorMap& map, const std::uint8_t* saturation, const std::uint8_t* lightness) {
    const bool adjust = saturation || lightness;
    for (int t = 0; t < kHues; ++t) {
        const int a = t / kHuesPerGroup;
        // Hue 240 lies in group 11 with f = 9, so it blends 9 / 21 of the way toward group 0,
        // closing the circle.
        const int b = (a + 1) % ColorMap::kGroups;
        const int f = t % kHuesPerGroup;
        for (int l = 0; l < ColorMap::kLevels; ++l)
            for (int c = 0; c < ColorMap::kChromaLevels; ++c) {
                const MapColor& p = map.colors[a][l][c];
                const MapColor& q = map.colors[b][l][c];
                ColorHcl x{p.red + (q.red - p.red) * f / kHuesPerGroup, p.green + (q.green - p.green) * f / kHuesPerGroup,
                           p.blue + (q.blue - p.blue) * f / kHuesPerGroup, 0, 0, 0};
                if (adjust) {
                    RgbToHls(&x);
                    if (saturation) x.chroma = saturation[Byte(x.chroma)];
                    if (lightness) x.lightness = lightness[Byte(x.lightness)];
                    HlsToRgb(&x);
                }
                colors_[t][l][c] = {Byte(x.red), Byte(x.green), Byte(x.blue)};
            }
    }
}

std::array<std::uint8_t, 256> HistogramShiftTable(const int* histogram, const std::uint8_t target[256],
                                                  double strength, int fade) {
    ByteTable matched;
    if (histogram) matched.MatchHistogram(histogram, target);
    matched.Smooth(kShiftSmoothing);
    fade = std::max(fade, 1);
    std::array<std::uint8_t, 256> table;
    for (int i = 0; i < 256; ++i) {
        // With strength 4 and fade 50, level 10 matched to 50 has k = 40 * 4 / 8 = 20 and moves by
        // 20 * 10 / 50 = 4, to 14; levels 0 and 255 never move.
        const int k = static_cast<int>((matched[i] - i) * strength / 8.0);
        table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + k * std::min({i, 255 - i, fade}) / fade);
    }
    return table;
}

}  // namespace canvora::engine
