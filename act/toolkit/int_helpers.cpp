/*
 * Rounds and shifts ints, settling out-of-range values before the cast or shift that they would
 * make undefined.
 */
#include "act/toolkit/int_helpers.h"

#include <climits>
#include <cmath>

namespace canvora::act {

int RoundHalfUp(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::floor(v + 0.5);
    if (r <= INT_MIN) return INT_MIN;
    if (r >= INT_MAX) return INT_MAX;
    return static_cast<int>(r);
}

int ShiftBy(int value, int shift) {
    if (shift >= 0) return shift >= 32 ? 0 : static_cast<int>(static_cast<std::uint32_t>(value) << shift);
    // Testing first means INT_MIN is never negated.
    return shift <= -32 ? (value < 0 ? -1 : 0) : value >> -shift;
}

}  // namespace canvora::act
