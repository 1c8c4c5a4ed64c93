// Back-run, as watercolour runs back into drying paint: loop after loop,
// every pixel takes part of the colour of a random point on a small ring
// around it, but only from a point at least as vivid as itself, so vivid
// colour blooms outward into duller surroundings. How often and how
// strongly a pixel bleeds follow its focus value. Corvic and Ulvane.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/planes/image_plane.h"

namespace canvora::painters1 {

struct RingPoint {
    int dx, dy;  // dy counts stored rows
};

// The rings of radius 1 .. radius, inner rings first: radius r has
// 8 (radius - r) / radius + 8 points, evenly turned, each offset rounded
// away from zero. Empty for a radius below 1.
std::vector<RingPoint> BackRunRings(int radius);

// 2^22 / (low + 16) rounded up past the exact quotient: high x 16 times it,
// shifted down by 22, is high x 16 / (low + 16) exactly for every pair of
// bytes (checked whole by the tests), without a division per pixel.
inline constexpr std::array<std::uint32_t, 256> kVividReciprocals = [] {
    std::array<std::uint32_t, 256> r{};
    for (std::uint32_t low = 0; low < 256; ++low) r[low] = (1u << 22) / (low + 16) + 1;
    return r;
}();

// max(B, G, R) x 16 / (min(B, G, R) + 16).
inline int Vividness(const std::uint8_t* p) {
    const std::uint32_t b = p[0], g = p[1], r = p[2];
    const std::uint32_t high = std::max(std::max(b, g), r), low = std::min(std::min(b, g), r);
    return static_cast<int>((high * 16 * kVividReciprocals[low]) >> 22);
}

// Runs loops first .. last of the bleeding over canvas in place: a pixel of
// focus v takes part while the loop is below loops[v], by weights[v] / 128
// of the difference to the ring point drawn for it (each channel held to
// 0..255). A point outside the canvas is passed over.
void BleedBack(const engine::ImagePlane& canvas, const engine::ImagePlane& focus, std::span<const RingPoint> ring,
               int first, int last, const std::array<int, 256>& loops, const std::uint8_t* weights);

}  // namespace canvora::painters1
