/*
 * Computes a number from three anchors at levels 10, 50 and 90: linear between neighbours, and
 * beyond the ends sloped by the whole span times an outer factor.
 */
#include "engine1/profile/interpolate_level.h"

namespace canvora::engine1 {

double InterpolateLevel(double low, double mid, double high, int level, double outerLow, double outerHigh) {
    const double span = high - low;
    const double d = level;
    if (level < 10) return low - span * (10 - d) * outerLow * 0.1;
    // 0.025 is 1 / 40, for the 40 levels between anchors.
    if (level < 50) return low + (mid - low) * (d - 10) * 0.025;
    if (level < 90) return mid + (high - mid) * (d - 50) * 0.025;
    return high + span * (d - 90) * outerHigh * 0.1;
}

double AnchorsAtTenFiftyNinety(double low, double mid, double high, int level) {
    return InterpolateLevel(low, mid, high, level);
}

}  // namespace canvora::engine1
