/*
 * Fills the two tables that colour comparison reads, the contrast curve and a weight for each hue,
 * and compares two raw colours by preparing both.
 */
#include "engine/color/color_distance.h"

#include <algorithm>

#include "imaging/color/color_hcl.h"

namespace canvora::engine {
namespace {

struct Knot {
    int hue;
    int weight;
};

constexpr Knot kHueKnots[] = {{0, 200},   {21, 255},  {42, 200},  {63, 100},  {84, 100},
                              {126, 100}, {168, 100}, {210, 100}, {252, 200}, {256, 200}};

}  // namespace

void ColorDistance::Build() {
    transfer.Logistic(0.02, 0.5, -0.1, 1.1);
    for (std::size_t k = 0; k + 1 < std::size(kHueKnots); ++k) {
        const Knot a = kHueKnots[k], b = kHueKnots[k + 1];
        // A segment leaves its right knot to the next one; hue 10 gets 200 + 55 * 10 / 21 = 226.
        for (int x = a.hue; x < b.hue && x < 256; ++x)
            hueWeight[x] = static_cast<std::uint8_t>(a.weight + (b.weight - a.weight) * (x - a.hue) / (b.hue - a.hue));
    }
    ready = 1;
}

int ColorDistance::Distance(int r1, int g1, int b1, int r2, int g2, int b2) {
    return Between(Prepare(r1, g1, b1), Prepare(r2, g2, b2));
}

}  // namespace canvora::engine
