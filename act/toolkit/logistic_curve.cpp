#include "act/toolkit/logistic_curve.h"

#include <algorithm>
#include <cmath>

namespace canvora::act {
namespace {
constexpr double kFloor = 0.00001;  // keeps every quotient finite
}

void LogisticCurve::Set(double k, double c, double lo, double hi) {
    inverse = k < 0.0;
    gain = std::fabs(k);
    centre = c;
    low = lo;
    high = hi;
    atOne = (high - low) / std::max(std::exp(gain * (centre - 1.0)) + 1.0, kFloor);
    atZero = (high - low) / std::max(std::exp(gain * centre) + 1.0, kFloor);
    // The spread keeps its sign: a falling curve (high below low) is scaled
    // like a rising one instead of collapsing onto low.
    const double spread = atOne - atZero;
    scale = std::max((high - low) / (std::fabs(spread) < kFloor ? std::copysign(kFloor, spread) : spread), kFloor);
}

double LogisticCurve::Value(double x) const {
    if (low == high) return low;
    if (gain == 0.0) return low + x * (high - low);
    if (inverse) {
        const double r = (high - low) / ((x - low) / scale + atZero) - 1.0;
        if (r > 0.0) return centre - std::log(r) / gain;
        return x >= centre ? 1.0 : 0.0;
    }
    return low + scale * ((high - low) / std::max(std::exp(gain * (centre - x)) + 1.0, kFloor) - atZero);
}

}  // namespace canvora::act
