/*
 * Turns a slider position into a number by straight lines through three anchors, as a double or
 * cut to an int.
 */
#include "engine1/profile/interpolate_slider.h"

#include <cmath>

namespace canvora::engine1 {

double InterpolateSlider(double low, double mid, double high, int slider, double outerLow, double outerHigh) {
    const double span = high - low;
    const double d = slider;
    // With anchors 0, 0.03, 0.06 and factor 0.5, slider 0 gives 0 - 0.06 x 10 x 0.5 x 0.1 = -0.03.
    if (slider < 10) return low - span * (10 - d) * outerLow * 0.1;
    if (slider < 50) return low + (mid - low) * (d - 10) * 0.025;
    if (slider < 90) return mid + (high - mid) * (d - 50) * 0.025;
    return high + span * (d - 90) * outerHigh * 0.1;
}

double AnchorsAtTenFiftyNinety(double low, double mid, double high, int slider) {
    return InterpolateSlider(low, mid, high, slider);
}

int TruncatedSlider(double low, double mid, double high, int slider, double outerLow, double outerHigh) {
    // Below zero this moves up: -2.7 becomes -2, where a floor would give -3.
    return static_cast<int>(std::trunc(InterpolateSlider(low, mid, high, slider, outerLow, outerHigh)));
}

}  // namespace canvora::engine1
