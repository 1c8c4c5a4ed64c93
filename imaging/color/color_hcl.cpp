/*
 * Converts a ColorHcl record in place: RgbToHcl reads the three channels and fills hue, chroma and
 * lightness, and HclToRgb goes back. Both work in integers, so the way back can differ by a few
 * steps. HclToRgb passes its results through ClampChannel, and its return value says whether one
 * had to be cut.
 */
#include "imaging/color/color_hcl.h"

#include <algorithm>
#include <cstdint>

namespace canvora::imaging {

void RgbToHcl(ColorHcl* c) {
    if (!c) return;
    const int r = c->red, g = c->green, b = c->blue;
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    const int chroma = high - low;
    // The weights add up to 256, so the shift by 8 keeps lightness within 0..255.
    const int y = 77 * r + 151 * g + 28 * b;
    c->hue = HclHue(r, g, b);
    c->chroma = chroma;
    c->lightness = y >> 8;
}

namespace {
// Clamps to a byte; records whether it had to.
int ClampChannel(std::int64_t v, bool& clamped) {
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
}  // namespace

int HclToRgb(ColorHcl* c) {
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
            // Red exceeds the lightness by (151 x (r - g) + 28 x (r - b)) / 256; with r - g = ch x
            // (42 - h) / 42 this becomes the 7518 - 151h term. Hue 14, chroma 150, lightness 124
            // give 124 + 75 = 199, then green 99 and blue 49.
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
    c->red = ClampChannel(r, clamped);
    c->green = ClampChannel(g, clamped);
    c->blue = ClampChannel(b, clamped);
    return clamped ? 0 : 1;
}

}  // namespace canvora::imaging
