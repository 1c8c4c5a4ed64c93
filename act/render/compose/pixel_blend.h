// The byte arithmetic of laying colour over colour (integer, truncated
// toward zero as the pictures were drawn with).
#pragma once

#include <cstdint>

namespace canvora::act {

// c moved toward v by t / 255.
inline std::uint8_t Blend(std::uint8_t c, int v, int t) { return static_cast<std::uint8_t>(c + (v - c) * t / 255); }
// c darkened by a shadow of s (0..255).
inline std::uint8_t Darken(std::uint8_t c, int s) { return static_cast<std::uint8_t>(c - c * s / 255); }

}  // namespace canvora::act
