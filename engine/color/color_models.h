// The engine's integer colour models besides HCL: hue/lightness/saturation
// (HLS), hue/chroma/mid-lightness (HCM) and hue/saturation/value (HSV).
//
// All share the record and the hue scale of HCL (0..251, six sectors of 42:
// 0 red, 42 yellow, 84 green, 126 cyan, 168 blue, 210 magenta). The forward
// conversions read red, green, blue (0..255) and write the three model values
// into hue, chroma and lightness; the backward ones read those and write red,
// green, blue. The fields mean:
//   HLS: hue, saturation (in chroma), lightness (max + min + 1) / 2
//   HCM: hue, chroma (max - min), mid lightness (max + min + 1) >> 1
//   HSV: hue, saturation (in chroma), value (in lightness)
// Every division truncates toward zero; the tables in the tests pin the
// arithmetic to the unit. A null record is ignored (HcmToRgb then returns 0).
//
// Inline: the passes convert every pixel of a canvas, and a call per pixel
// (with the record through memory) costs more than the arithmetic.
#pragma once

#include <array>
#include <cstdint>

#include "imaging/color/color_hcl.h"

namespace canvora::engine {

using canvora::imaging::ColorHcl;

namespace color_detail {

// ceil(2^32 / d) for the divisors the models use, 1..511.
inline constexpr auto kReciprocals = [] {
    std::array<std::uint64_t, 512> r{};
    for (std::uint64_t d = 1; d < 512; ++d) r[d] = ((std::uint64_t{1} << 32) + d - 1) / d;
    return r;
}();

// x / d truncated toward zero, by a multiplication: exact for |x| < 2^23 and
// 1 <= d <= 511, because the reciprocal's rounding adds less than
// |x| x d / 2^32 < 1/d to the quotient. Anything else divides.
inline int Divide(int x, int d) {
    if (d < 1 || d > 511 || x <= -(1 << 23) || x >= (1 << 23)) return x / d;
    const std::uint64_t a = static_cast<std::uint64_t>(x < 0 ? -std::int64_t{x} : x);
    const int q = static_cast<int>((a * kReciprocals[static_cast<std::size_t>(d)]) >> 32);
    return x < 0 ? -q : q;
}

inline int Largest(int r, int g, int b) {
    const int m = r > g ? r : g;
    return m > b ? m : b;
}

inline int Smallest(int r, int g, int b) {
    const int m = r < g ? r : g;
    return m < b ? m : b;
}

// Sets the channels from a top value p and a bottom value q by hue sector; a
// hue outside 0..251 leaves the channels as they are. In sector s the rising
// or falling channel is x = q + (p - q) t / 42, t = hue - 42 s in the even
// sectors and 42 (s + 1) - hue in the odd ones; which channel gets p, x and q
// is looked up rather than branched on (hues change from pixel to pixel).
[[gnu::always_inline]] inline void SetBySector(ColorHcl* c, std::int64_t p, std::int64_t q) {
    const std::int64_t h = c->hue;
    if (h < 0 || h >= 252) return;
    static constexpr std::uint8_t kPlaces[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
    const std::int64_t sector = h / 42;
    const std::int64_t t = sector % 2 ? 42 * (sector + 1) - h : h - 42 * sector;
    const std::int64_t values[3] = {p, q + (p - q) * t / 42, q};
    const std::uint8_t* place = kPlaces[sector];
    c->red = static_cast<int>(values[place[0]]);
    c->green = static_cast<int>(values[place[1]]);
    c->blue = static_cast<int>(values[place[2]]);
}

inline void SetGrey(ColorHcl* c, int v) { c->red = c->green = c->blue = v; }

// The "color err" debug box of a forward conversion that left the ranges.
void ReportColorError();

}  // namespace color_detail

// Hue of the forward conversions: the largest channel is looked for in the
// order blue, green, red, and the hue is the sum of two separately truncated
// quotients (so it differs from RgbToHcl's by a unit now and then).
[[gnu::always_inline]] inline int ModelHue(int r, int g, int b) {
    const int high = color_detail::Largest(r, g, b);
    const int d = high - color_detail::Smallest(r, g, b);
    if (d <= 0) return 0;
    // Blue, green or red holds the maximum (looked for in that order); the
    // three cases differ only in their base and numerators, chosen without
    // branches.
    const bool blue = b == high, green = !blue && g == high;
    const int base = blue ? 168 : green ? 84 : 0;
    const int first = blue ? r - high : green ? b - high : r - b;
    const int second = blue ? high - g : green ? high - r : g - r;
    const int hue = base + color_detail::Divide(first * 42, d) + color_detail::Divide(second * 42, d);
    return hue < 0 ? hue + 252 : hue;
}

[[gnu::always_inline]] inline void RgbToHls(ColorHcl* c) {
    if (!c) return;
    const int high = color_detail::Largest(c->red, c->green, c->blue);
    const int low = color_detail::Smallest(c->red, c->green, c->blue);
    const int d = high - low;
    const int lightness = (high + low + 1) / 2;
    c->lightness = lightness;
    if (d == 0) {
        const int e = (high + low + 1) / 4;
        c->chroma = 0;
        c->hue = e < 84 ? e + 168 : e - 84;
        return;
    }
    c->chroma = color_detail::Divide(d * 255, lightness <= 128 ? high + low : 510 - high - low);
    c->hue = ModelHue(c->red, c->green, c->blue);
    if (c->hue > 251 || c->chroma < 0 || c->chroma > 255 || c->lightness > 255) color_detail::ReportColorError();
}

[[gnu::always_inline]] inline void HlsToRgb(ColorHcl* c) {
    if (!c) return;
    const std::int64_t s = c->chroma;
    const std::int64_t l = c->lightness;
    if (s == 0) {
        color_detail::SetGrey(c, c->lightness);
        return;
    }
    const std::int64_t p = l >= 128 ? l + s - l * s / 255 : l * (s + 255) / 255;
    color_detail::SetBySector(c, p, 2 * l - p);
}

[[gnu::always_inline]] inline void RgbToHcm(ColorHcl* c) {
    if (!c) return;
    const int high = color_detail::Largest(c->red, c->green, c->blue);
    const int low = color_detail::Smallest(c->red, c->green, c->blue);
    const int mid = (high + low + 1) >> 1;
    c->lightness = mid;
    c->chroma = high - low;
    if (high == low) {
        const int half = mid >> 1;
        c->hue = half > 83 ? half - 84 : half + 168;
        return;
    }
    c->hue = ModelHue(c->red, c->green, c->blue);
}

// A chroma too large for the mid lightness is cut to the largest that fits
// (written back into the record); returns 0 when it had to cut, else 1.
[[gnu::always_inline]] inline int HcmToRgb(ColorHcl* c) {
    if (!c) return 0;
    const int mid = c->lightness;
    if (c->chroma == 0) {
        color_detail::SetGrey(c, mid);
        return 1;
    }
    const int largest = mid < 128 ? 2 * mid : 2 * (255 - mid);
    int result = 1;
    if (c->chroma > largest) {
        c->chroma = largest;
        result = 0;
    }
    const std::int64_t p = std::int64_t{mid} + (c->chroma >> 1);
    color_detail::SetBySector(c, p, 2 * std::int64_t{mid} - p);
    return result;
}

[[gnu::always_inline]] inline void RgbToHsv(ColorHcl* c) {
    if (!c) return;
    const int high = color_detail::Largest(c->red, c->green, c->blue);
    const int low = color_detail::Smallest(c->red, c->green, c->blue);
    c->lightness = high;
    if (high == low) {
        c->chroma = 0;
        c->hue = high < 168 ? high / 2 + 168 : high / 2 - 84;
        return;
    }
    c->chroma = color_detail::Divide((high - low) * 255, high);
    c->hue = ModelHue(c->red, c->green, c->blue);
}

[[gnu::always_inline]] inline void HsvToRgb(ColorHcl* c) {
    if (!c) return;
    const std::int64_t s = c->chroma;
    const std::int64_t v = c->lightness;
    if (s == 0) {
        color_detail::SetGrey(c, c->lightness);
        return;
    }
    color_detail::SetBySector(c, v, (255 - s) * v / 255);
}

}  // namespace canvora::engine
