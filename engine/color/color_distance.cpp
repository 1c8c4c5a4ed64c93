#include "engine/color/color_distance.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/color/color_hcl.h"

namespace canvora::engine {
namespace {

struct Knot {
    int hue;
    int weight;
};

constexpr Knot kHueKnots[] = {{0, 200},   {21, 255},  {42, 200},  {63, 100},  {84, 100},
                              {126, 100}, {168, 100}, {210, 100}, {252, 200}, {256, 200}};

// Channels nearer than this to grey are weighted by lightness, not hue.
constexpr int kGreyChroma = 33;

int Channel(int v) { return std::clamp(v, 0, 255); }

}  // namespace

void ColorDistance::Build() {
    transfer.Logistic(0.02, 0.5, -0.1, 1.1);
    for (std::size_t k = 0; k + 1 < std::size(kHueKnots); ++k) {
        const Knot a = kHueKnots[k], b = kHueKnots[k + 1];
        for (int x = a.hue; x < b.hue && x < 256; ++x)
            hueWeight[x] = static_cast<std::uint8_t>(a.weight + (b.weight - a.weight) * (x - a.hue) / (b.hue - a.hue));
    }
    ready = 1;
}

int ColorDistance::Weight(int r, int g, int b) const {
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    if (high - low < kGreyChroma) return std::abs(((77 * r + 151 * g + 28 * b) >> 8) - 128) * 150 / 128;
    canvora::imaging::ColorHcl c{r, g, b, 0, 0, 0};
    canvora::imaging::RgbToHcl(&c);
    return hueWeight[c.hue];
}

int ColorDistance::Distance(int r1, int g1, int b1, int r2, int g2, int b2) {
    if (!ready) Build();
    const int R1 = transfer[Channel(r1)], G1 = transfer[Channel(g1)], B1 = transfer[Channel(b1)];
    const int R2 = transfer[Channel(r2)], G2 = transfer[Channel(g2)], B2 = transfer[Channel(b2)];
    const int weight = std::max(Weight(R1, G1, B1), Weight(R2, G2, B2));
    const int difference = std::max({std::abs(R1 - R2), std::abs(G1 - G2), std::abs(B1 - B2)});
    return weight * difference / 255;
}

}  // namespace canvora::engine
