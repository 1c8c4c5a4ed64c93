// How a material's height tile moves a pixel's lightness and chroma, the
// colour so moved, and the wrap of a displaced tile position: what both
// engines' material overlays and grained shapes do for every pixel.
#pragma once

#include <algorithm>
#include <cstdint>

#include "imaging/color/color_hcl.h"

namespace canvora::engine {

// How far the tile moves a pixel, per unit of (height - middle) x weight / 256:
// "up" above the middle level, "down" below it (a negative down value darkens
// and desaturates there, a positive one lightens).
struct MaterialShift {
    int lightUp = 0;
    int cromaUp = 0;
    int lightDown = 0;
    int cromaDown = 0;
};

// How lightness and chroma follow the tile: for a height h above the middle
// level and a strength w (256 = full), m = h x w; m above 0 moves lightness
// by up.light x m / 256 and chroma by up.chroma x m / 256, otherwise by
// down.light x m / -256 and down.chroma x m / -256 (truncated).
struct TileMove {
    int light = 0;
    int chroma = 0;
};
// Inline: the texture passes move every pixel of a canvas.
[[gnu::always_inline]] inline TileMove MoveOf(std::int64_t h, int strength, const MaterialShift& shift) {
    // A larger factor moves every non-zero height past the whole range of
    // levels, so the limits change no result and keep products in 64 bits.
    static constexpr std::int64_t kLargest = 65536;
    auto factor = [](int f) { return std::clamp<std::int64_t>(f, -kLargest, kLargest); };
    auto level = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -512, 512)); };
    const std::int64_t m = h * factor(strength);
    if (m > 0) return {level(factor(shift.lightUp) * m / 256), level(factor(shift.cromaUp) * m / 256)};
    return {level(factor(shift.lightDown) * m / -256), level(factor(shift.cromaDown) * m / -256)};
}

// A colour (channels 0..255) moved in hue, chroma and mid lightness (HCM):
// lightness and chroma each limited to 0..255, and back to RGB, even when
// the move is 0 (the round trip itself may change a channel by 1).
void MoveHcm(int& red, int& green, int& blue, TileMove move);
// The same move of a colour already in HCM (RgbToHcm of it): a shape that
// paints many pixels in a few colours converts each colour once.
void MoveHcm(const imaging::ColorHcl& hcm, TileMove move, int& red, int& green, int& blue);
// The same move in hue, chroma and lightness (HCL), the model of the
// textured region grounds.
void MoveHcl(int& red, int& green, int& blue, TileMove move);
// And of a colour already in HCL (RgbToHcl of it).
void MoveHcl(const imaging::ColorHcl& hcl, TileMove move, int& red, int& green, int& blue);

// (start + offset) mod size for start in 0..size-1 and offset >= 0, with no
// division in the usual case of an offset below the size.
inline int WrapInTile(int start, std::int64_t offset, int size) {
    if (offset < size) {
        const int v = start + static_cast<int>(offset);
        return v >= size ? v - size : v;
    }
    return static_cast<int>((start + offset) % size);
}

}  // namespace canvora::engine
