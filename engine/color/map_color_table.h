// The colours of a painter's colour map spread over the hue circle, as both
// engines look a colour up in them: 252 hues x 5 lightness levels x 3 chroma
// levels, and the bilinear lookup of a (hue, mid lightness, chroma) of the
// HCM model (engine/color/color_models.h).
//
// Hue t lies between group p = t / 21 and the next group (group 0 after
// group 11): each byte is p's + (next's - p's) x (t mod 21) / 21, truncating
// toward zero.
#pragma once

#include <array>
#include <cstdint>

#include "engine/color/color_map.h"

namespace canvora::engine {

class MapColorTable {
public:
    static constexpr int kHues = 252;

    // Spreads the map's groups over the hues; with curves, every colour then
    // passes through the HLS model, its saturation through saturation and
    // its lightness through lightness (each only when given).
    void Build(const ColorMap& map, const std::uint8_t* saturation = nullptr, const std::uint8_t* lightness = nullptr);

    // Colour of hue 0..251 at lightness level 0..4 (0 the white end) and chroma level 0..2.
    MapColor At(int hue, int level, int chroma) const { return colors_[hue][level][chroma]; }

    // The colour at hue 0..251, mid lightness 0..255 and chroma 0..255: along
    // chroma between levels c / 128 and c / 128 + 1 by (c mod 128) / 128, in
    // the lightness levels (255 - mid) / 64 and the one darker, then between
    // those two by ((255 - mid) mod 64) / 64, each step an arithmetic shift.
    [[gnu::always_inline]] MapColor Lookup(int hue, int lightness, int chroma) const {
        const int dark = 255 - lightness;
        const int l = dark >> 6, u = dark & 63;
        const int k = chroma >> 7, v = chroma & 127;
        const MapColor* a = &colors_[hue][l][k];      // level l, chroma levels k and k + 1
        const MapColor* b = &colors_[hue][l + 1][k];  // the darker level
        auto mix = [u, v](int a0, int a1, int b0, int b1) {
            const int x1 = a0 + (((a1 - a0) * v) >> 7);
            const int x2 = b0 + (((b1 - b0) * v) >> 7);
            return static_cast<std::uint8_t>(x1 + (((x2 - x1) * u) >> 6));
        };
        return {mix(a[0].red, a[1].red, b[0].red, b[1].red), mix(a[0].green, a[1].green, b[0].green, b[1].green),
                mix(a[0].blue, a[1].blue, b[0].blue, b[1].blue)};
    }

private:
    MapColor colors_[kHues][ColorMap::kLevels][ColorMap::kChromaLevels]{};
};

// The table that moves each level toward where matching the histogram
// (256 counts, or none: the identity) to the target puts it, smoothed by 10
// passes: entry i = i + trunc((matched[i] - i) x strength / 8) x
// min(i, 255 - i, fade) / fade, so the match acts with strength / 8 (strength
// 0..8) and fades out within fade levels (at least 1) of both ends.
std::array<std::uint8_t, 256> HistogramShiftTable(const int* histogram, const std::uint8_t target[256],
                                                  double strength, int fade);

}  // namespace canvora::engine
