// The engine's perceptual colour distance: the largest channel difference
// after a contrast curve, scaled by how sensitive the eye is to the hues of
// the two colours (orange most, red and yellow close behind, greens, cyans
// and blues least; greys by how far they are from the middle).
// One per painting run; the edge map, the low-colour distance table and the
// filters use it.
#pragma once

#include <array>
#include <cstdint>

#include "engine/curves/byte_table.h"

namespace canvora::engine {

class ColorDistance {
public:
    ColorDistance() = default;

    // Fills the transfer curve and the hue weights; ready afterwards.
    void Build();
    // Distance 0..255 of two colours (channels 0..255, others are clamped).
    // Symmetric; equal colours give 0, and so can two close middle greys.
    // Builds the tables on first use.
    int Distance(int r1, int g1, int b1, int r2, int g2, int b2);

    // Weight 0..255 of one colour whose channels went through the transfer curve.
    int Weight(int r, int g, int b) const;

    int ready = 0;
    ByteTable transfer;                        // logistic (0.02, 0.5, -0.1, 1.1)
    std::array<std::uint8_t, 256> hueWeight{};  // sensitivity per hue
};

}  // namespace canvora::engine
