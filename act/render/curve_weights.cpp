/*
 * Computes the table of curve weights on the first call and hands out references into it, which
 * stay valid until the program's static objects are destroyed.
 */
#include "act/render/curve_weights.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace canvora::act {

namespace {

std::array<CurveWeight, kCurveSteps> MakeWeights() {
    const double p = std::log2(2.0 + std::sqrt(2.0));
    std::array<CurveWeight, kCurveSteps> table{};
    for (int k = 0; k < kCurveSteps; ++k) {
        const double t = k / 100.0;
        const double b0 = std::pow(1.0 - t, p) / 2.0;
        const double b2 = std::pow(t, p) / 2.0;
        // The middle weight is the remainder, so the three sum to 1; step 0 gives 0.5, 0.5, 0, the
        // first midpoint.
        table[k] = {b0, 1.0 - b0 - b2, b2};
    }
    return table;
}

}  // namespace

const CurveWeight& CurveWeightAt(int k) {
    static const std::array<CurveWeight, kCurveSteps> table = MakeWeights();
    return table[std::clamp(k, 0, kCurveSteps - 1)];
}

}  // namespace canvora::act
