// How a length or a count follows the Scale slider (0..100), the same rule as
// the base stroke size: at 50 it stays, every step above 50 adds weight x 2%
// of it, every step below divides it by 1 + weight x 2% per step. With
// weight 1, Scale 100 doubles it and Scale 0 halves it.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

namespace canvora::engine {

inline double ScaleBySliderReal(double value, double weight, int scale) {
    return scale >= 50 ? value * ((scale - 50) * weight * 0.02 + 1) : value / ((50 - scale) * weight * 0.02 + 1);
}

// Truncated toward zero, held to the int range (a weight a profile made huge
// or negative cannot overflow it; a quotient that is not a number reads 0).
inline int ScaleBySlider(int value, double weight, int scale) {
    const double v = std::trunc(ScaleBySliderReal(value, weight, scale));
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp<double>(v, INT_MIN, INT_MAX));
}

}  // namespace canvora::engine
