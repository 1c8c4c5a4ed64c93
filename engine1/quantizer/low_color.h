// One entry of the skill-1 low-colour palette: the colour, its
// hue-chroma-lightness reading, the 16 x 16 x 16 colour cell it came from and
// how many pixels were mapped to it in all, inside the central area of the
// picture and outside it.
#pragma once

#include <cstdint>

namespace canvora::engine1 {

struct LowColor {
    std::uint8_t reserved = 0;
    std::uint8_t red = 0, green = 0, blue = 0;
    std::uint8_t hue = 0, chroma = 0, lightness = 0;
    std::uint8_t cellR = 0, cellG = 0, cellB = 0;
    std::int32_t total = 0;
    std::int32_t inside = 0;
    std::int32_t outside = 0;
};
static_assert(sizeof(LowColor) == 24, "the painting context keeps 256 entries of 24 bytes");

inline constexpr int kMaxLowColors = 256;

// The central area the counts refer to: strictly inside the middle
// 1/sqrt(2) of each side, (1 -+ sqrt(0.5)) / 2 of the width and height
// truncated to pixels. It holds about half the picture.
struct CentralArea {
    int xLow, xHigh, yLow, yHigh;

    static CentralArea Of(int width, int height) {
        constexpr double kLow = 0.14644660940672623;
        constexpr double kHigh = 0.85355339059327377;
        return {static_cast<int>(width * kLow), static_cast<int>(width * kHigh), static_cast<int>(height * kLow),
                static_cast<int>(height * kHigh)};
    }
    bool Contains(int x, int y) const { return xLow < x && x < xHigh && yLow < y && y < yHigh; }
};

}  // namespace canvora::engine1
