// A profile number held within [minimum, maximum], as both painter
// generations read their bounded keys; not a number reads as the minimum.
#pragma once

namespace canvora::engine {

inline double ClampedValue(double value, double minimum, double maximum) {
    if (!(value >= minimum)) return minimum;  // also catches NaN
    return value > maximum ? maximum : value;
}

}  // namespace canvora::engine
