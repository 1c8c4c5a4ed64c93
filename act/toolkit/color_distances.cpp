/*
 * Measures colour difference two ways: an integer formula weighted by hue, and a class that
 * overwrites part of the engine's hue weights, then prepares both colours before comparing them.
 */
#include "act/toolkit/color_distances.h"

#include <algorithm>
#include <cstdlib>

namespace canvora::act {
namespace {

// The hue by the image library's rule without folding negatives into
// 0..251, and how far that lies from blue (168) around the circle.
int DistanceFromBlue(int r, int g, int b) {
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    const int d = high - low;
    if (d <= 10) return 0;
    const int hue = r == high ? (g - b) * 42 / d : g == high ? (b - r) * 42 / d + 84 : (r - g) * 42 / d + 168;
    const int w = std::abs(hue - 168);
    // Hue runs from -42 to 210: magenta (255, 0, 255) gets -42, a gap of 210, folded to 42.
    return w > 126 ? 252 - w : w;
}

}  // namespace

int HueWeightedDistance(int r1, int g1, int b1, int r2, int g2, int b2) {
    auto c = [](int v) { return std::clamp(v, 0, 255); };
    r1 = c(r1), g1 = c(g1), b1 = c(b1), r2 = c(r2), g2 = c(g2), b2 = c(b2);
    const int weight = std::max(DistanceFromBlue(r1, g1, b1), DistanceFromBlue(r2, g2, b2));
    // Black to white, weight 0, gives 126 x 765 / 756 = 127; weights up to 126 keep results within
    // 255.
    return (weight + 126) * (std::abs(r1 - r2) + std::abs(g1 - g2) + std::abs(b1 - b2)) / 756;
}

void MagentaWeightedDistance::Build() {
    engine::ColorDistance::Build();
    // Hue 189, halfway, gets 150.
    for (int hue = 168; hue < 210; ++hue) hueWeight[hue] = static_cast<std::uint8_t>(100 + 100 * (hue - 168) / 42);
    std::fill(hueWeight.begin() + 210, hueWeight.end(), 200);
}

engine::PreparedColor MagentaWeightedDistance::Prepare(int r, int g, int b) {
    // Comes before the base call so that this class's weights are in place.
    if (!ready) Build();
    return engine::ColorDistance::Prepare(r, g, b);
}

int MagentaWeightedDistance::Distance(int r1, int g1, int b1, int r2, int g2, int b2) {
    return Between(Prepare(r1, g1, b1), Prepare(r2, g2, b2));
}

}  // namespace canvora::act
