#include "engine/color/color_models.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "support/debug_message.h"

namespace canvora::engine {
namespace {

struct Extremes {
    int high;
    int low;
};

Extremes ExtremesOf(const imaging::ColorHcl& c) {
    return {std::max({c.red, c.green, c.blue}), std::min({c.red, c.green, c.blue})};
}

// Sets the channels from a top value p and a bottom value q by hue sector; a
// hue outside 0..251 leaves the channels as they are. In sector s the rising
// or falling channel is x = q + (p - q) t / 42, t = hue - 42 s in the even
// sectors and 42 (s + 1) - hue in the odd ones; which channel gets p, x and q
// is looked up rather than branched on (hues change from pixel to pixel).
void SetBySector(imaging::ColorHcl* c, std::int64_t p, std::int64_t q) {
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

void SetGrey(imaging::ColorHcl* c, int v) { c->red = c->green = c->blue = v; }

// ceil(2^32 / d) for the divisors of one channel range, 1..255.
constexpr auto kReciprocals = [] {
    std::array<std::uint64_t, 256> r{};
    for (std::uint64_t d = 1; d < 256; ++d) r[d] = ((std::uint64_t{1} << 32) + d - 1) / d;
    return r;
}();

// x / d truncated toward zero, by a multiplication where a filter pass
// converts every pixel: exact for |x| < 2^24 and 1 <= d <= 255, because the
// reciprocal's rounding adds less than |x| x d / 2^32 < 1/d to the quotient.
int Divide(int x, int d) {
    if (d < 1 || d > 255 || x <= -(1 << 24) || x >= (1 << 24)) return x / d;
    const std::uint64_t a = static_cast<std::uint64_t>(x < 0 ? -std::int64_t{x} : x);
    const int q = static_cast<int>((a * kReciprocals[static_cast<std::size_t>(d)]) >> 32);
    return x < 0 ? -q : q;
}

}  // namespace

int ModelHue(int r, int g, int b) {
    const int high = std::max({r, g, b});
    const int d = high - std::min({r, g, b});
    if (d <= 0) return 0;
    // Blue, green or red holds the maximum (looked for in that order); the
    // three cases differ only in their base and numerators, chosen without
    // branches.
    const bool blue = b == high, green = !blue && g == high;
    const int base = blue ? 168 : green ? 84 : 0;
    const int first = blue ? r - high : green ? b - high : r - b;
    const int second = blue ? high - g : green ? high - r : g - r;
    const int hue = base + Divide(first * 42, d) + Divide(second * 42, d);
    return hue < 0 ? hue + 252 : hue;
}

void RgbToHls(imaging::ColorHcl* c) {
    if (!c) return;
    const auto [high, low] = ExtremesOf(*c);
    const int d = high - low;
    const int lightness = (high + low + 1) / 2;
    c->lightness = lightness;
    if (d == 0) {
        const int e = (high + low + 1) / 4;
        c->chroma = 0;
        c->hue = e < 84 ? e + 168 : e - 84;
        return;
    }
    c->chroma = lightness <= 128 ? d * 255 / (high + low) : d * 255 / (510 - high - low);
    c->hue = ModelHue(c->red, c->green, c->blue);
    if (c->hue > 251 || c->chroma < 0 || c->chroma > 255 || c->lightness > 255)
        canvora::support::DebugMessage("color err");
}

void HlsToRgb(imaging::ColorHcl* c) {
    if (!c) return;
    const std::int64_t s = c->chroma;
    const std::int64_t l = c->lightness;
    if (s == 0) {
        SetGrey(c, c->lightness);
        return;
    }
    const std::int64_t p = l >= 128 ? l + s - l * s / 255 : l * (s + 255) / 255;
    SetBySector(c, p, 2 * l - p);
}

void RgbToHcm(imaging::ColorHcl* c) {
    if (!c) return;
    const auto [high, low] = ExtremesOf(*c);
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

int HcmToRgb(imaging::ColorHcl* c) {
    if (!c) return 0;
    const int mid = c->lightness;
    if (c->chroma == 0) {
        SetGrey(c, mid);
        return 1;
    }
    const int largest = mid < 128 ? 2 * mid : 2 * (255 - mid);
    int result = 1;
    if (c->chroma > largest) {
        c->chroma = largest;
        result = 0;
    }
    const std::int64_t p = std::int64_t{mid} + (c->chroma >> 1);
    SetBySector(c, p, 2 * std::int64_t{mid} - p);
    return result;
}

void RgbToHsv(imaging::ColorHcl* c) {
    if (!c) return;
    const auto [high, low] = ExtremesOf(*c);
    c->lightness = high;
    if (high == low) {
        c->chroma = 0;
        c->hue = high < 168 ? high / 2 + 168 : high / 2 - 84;
        return;
    }
    c->chroma = Divide((high - low) * 255, high);
    c->hue = ModelHue(c->red, c->green, c->blue);
}

void HsvToRgb(imaging::ColorHcl* c) {
    if (!c) return;
    const std::int64_t s = c->chroma;
    const std::int64_t v = c->lightness;
    if (s == 0) {
        SetGrey(c, c->lightness);
        return;
    }
    SetBySector(c, v, (255 - s) * v / 255);
}

}  // namespace canvora::engine
