// A profile number made whole, as the phases read their integer keys and the
// lengths they derive from them: truncated toward zero, held within +-limit
// (a profile may say "inf", and what follows must not overflow), and not a
// number read as 0.
#pragma once

#include <algorithm>
#include <cmath>

namespace canvora::engine {

inline int TruncatedValue(double value, double limit) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::trunc(std::clamp(value, -limit, limit)));
}

}  // namespace canvora::engine
