// One entry of the skill-1 low-colour palette, as the quantizer fills it and
// the painting context keeps 256 of.
#pragma once

#include <cstdint>

namespace canvora::engine1 {

struct LowColor {
    std::uint8_t reserved;
    std::uint8_t red, green, blue;
    std::uint8_t hue, chroma, lightness;  // the colour in the HCL model
    std::uint8_t cellR, cellG, cellB;     // its colour cell, 0..15 each
    int total;    // pixels mapped to the entry
    int inside;   // of these, inside the central area
    int outside;  // outside it
};

inline constexpr int kMaxLowColors = 256;

}  // namespace canvora::engine1
