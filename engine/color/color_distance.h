// The engine's perceptual colour distance: the largest channel difference
// after a contrast curve, scaled by how sensitive the eye is to the hues of
// the two colours (orange most, red and yellow close behind, greens, cyans
// and blues least; greys by how far they are from the middle).
// One per painting run; the edge map, the low-colour distance table and the
// filters use it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>

#include "engine/curves/byte_table.h"
#include "imaging/color/color_hcl.h"

namespace canvora::engine {

// A colour as the distance sees it: channels through the transfer curve and
// the colour's weight. Preparing each colour once lets a pass compare one
// pixel with several neighbours without converting it again.
struct PreparedColor {
    std::uint8_t red, green, blue;
    std::uint8_t weight;
};

class ColorDistance {
public:
    ColorDistance() = default;

    // Fills the transfer curve and the hue weights; ready afterwards.
    void Build();
    // Distance 0..255 of two colours (channels 0..255, others are clamped).
    // Symmetric; equal colours give 0, and so can two close middle greys.
    // Builds the tables on first use.
    int Distance(int r1, int g1, int b1, int r2, int g2, int b2);
    // One colour prepared for Between (channels clamped as for Distance).
    // Builds the tables on first use.
    PreparedColor Prepare(int r, int g, int b);
    // Distance of two prepared colours: the same as Distance of the originals.
    // Always inlined: a pass calls it several times for every pixel.
    [[gnu::always_inline]] static int Between(PreparedColor a, PreparedColor b) {
        int difference = std::abs(a.red - b.red);
        if (const int d = std::abs(a.green - b.green); d > difference) difference = d;
        if (const int d = std::abs(a.blue - b.blue); d > difference) difference = d;
        return (a.weight > b.weight ? a.weight : b.weight) * difference / 255;
    }

    // Weight 0..255 of one colour whose channels went through the transfer curve.
    int Weight(int r, int g, int b) const;

    // Channels nearer than this to grey are weighted by lightness, not hue.
    static constexpr int kGreyChroma = 33;

    int ready = 0;
    ByteTable transfer;                        // logistic (0.02, 0.5, -0.1, 1.1)
    std::array<std::uint8_t, 256> hueWeight{};  // sensitivity per hue
};

// Inline: the passes prepare every pixel of a canvas.

inline int ColorDistance::Weight(int r, int g, int b) const {
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    if (high - low < kGreyChroma) return std::abs(((77 * r + 151 * g + 28 * b) >> 8) - 128) * 150 / 128;
    return hueWeight[imaging::HclHue(r, g, b)];
}

inline PreparedColor ColorDistance::Prepare(int r, int g, int b) {
    if (!ready) Build();
    const int R = transfer[std::clamp(r, 0, 255)], G = transfer[std::clamp(g, 0, 255)],
              B = transfer[std::clamp(b, 0, 255)];
    return {static_cast<std::uint8_t>(R), static_cast<std::uint8_t>(G), static_cast<std::uint8_t>(B),
            static_cast<std::uint8_t>(Weight(R, G, B))};
}

}  // namespace canvora::engine
