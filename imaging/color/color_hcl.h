// Integer hue-chroma-lightness colours: the model in which painters shift and
// gradate colours.
//
// Hue runs 0..251 in six sectors of 42 steps (0 red, 42 yellow, 84 green,
// 126 cyan, 168 blue, 210 magenta); chroma is max - min of R, G, B; lightness
// is (77R + 151G + 28B) >> 8. Every division truncates toward zero.
#pragma once

#include <cstdint>

namespace canvora::imaging {

// The record shared by every colour model of the engine (same hue scale).
struct ColorHcl {
    int red;
    int green;
    int blue;
    int hue;
    int chroma;
    int lightness;
};

// The hue RgbToHcl gives red, green, blue (0..255).
inline int HclHue(int r, int g, int b) {
    const int high = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const int low = r < g ? (r < b ? r : b) : (g < b ? g : b);
    const int chroma = high - low;
    int hue;
    if (chroma == 0) {
        hue = (((77 * r + 151 * g + 28 * b) >> 9) + 168) % 252;
    } else if (r == high) {
        hue = (g - b) * 42 / chroma;
    } else if (g == high) {
        hue = (b - r) * 42 / chroma + 84;
    } else {
        hue = (r - g) * 42 / chroma + 168;
    }
    return hue < 0 ? hue + 252 : hue;
}

// Reads red, green, blue (0..255) and writes hue, chroma and lightness.
// A grey (chroma 0) gets hue (lightness / 2 + 168) mod 252; on a tie for the
// largest channel red wins, then green. A null record is ignored. Inline, as
// are the others here: the passes convert every pixel of a canvas.
inline void RgbToHcl(ColorHcl* c) {
    if (!c) return;
    const int r = c->red, g = c->green, b = c->blue;
    const int high = (r > g ? (r > b ? r : b) : (g > b ? g : b));
    const int low = (r < g ? (r < b ? r : b) : (g < b ? g : b));
    const int chroma = high - low;
    const int y = 77 * r + 151 * g + 28 * b;
    c->hue = HclHue(r, g, b);
    c->chroma = chroma;
    c->lightness = y >> 8;
}

namespace hcl_detail {
// Clamps to a byte; records whether it had to.
inline int ClampChannel(std::int64_t v, bool& clamped) {
    if (v < 0) {
        clamped = true;
        return 0;
    }
    if (v > 255) {
        clamped = true;
        return 255;
    }
    return static_cast<int>(v);
}
}  // namespace hcl_detail

// Reads hue, chroma and lightness and writes red, green, blue so that the
// lightness is kept. Returns 1 when no channel had to be clamped to 0..255,
// 0 when one was (or for a null record). A hue outside 0..251 gives black
// and 1. Not an exact inverse of RgbToHcl: over all 24-bit colours the
// truncations move a channel by up to 7 steps and lower the lightness by up
// to 1 (2 when a channel is clamped), never raise it.
inline int HclToRgb(ColorHcl* c) {
    if (!c) return 0;
    const std::int64_t h = c->hue;
    if (h < 0 || h >= 252) {
        c->red = c->green = c->blue = 0;
        return 1;
    }
    // 64 bits: chroma and lightness come from callers' arithmetic and are not
    // range-checked, so the products must not overflow.
    const std::int64_t ch = c->chroma;
    const std::int64_t l = c->lightness;
    constexpr std::int64_t kScale = 42 * 256;
    std::int64_t r = 0, g = 0, b = 0;
    // The brightest channel is derived from the lightness, the others from it.
    switch (h / 42) {
        case 0:
            r = l + (7518 - 151 * h) * ch / kScale;
            g = r + ch * (h - 42) / 42;
            b = r - ch;
            break;
        case 1:
            g = l + ch * (77 * h - 2058) / kScale;
            b = g - ch;
            r = g - ch * (h - 42) / 42;
            break;
        case 2:
            g = l + (6762 - 28 * h) * ch / kScale;
            b = g + ch * (h - 126) / 42;
            r = g - ch;
            break;
        case 3:
            b = l + ch * (151 * h - 15792) / kScale;
            g = b - ch * (h - 126) / 42;
            r = b - ch;
            break;
        case 4:
            b = l + (22512 - 77 * h) * ch / kScale;
            g = b - ch;
            r = b + ch * (h - 210) / 42;
            break;
        default:
            r = l + (28 * h + 462) * ch / kScale;
            g = r - ch;
            b = r - ch * (h - 210) / 42;
            break;
    }
    bool clamped = false;
    c->red = hcl_detail::ClampChannel(r, clamped);
    c->green = hcl_detail::ClampChannel(g, clamped);
    c->blue = hcl_detail::ClampChannel(b, clamped);
    return clamped ? 0 : 1;
}

}  // namespace canvora::imaging
