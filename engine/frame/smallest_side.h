// The smallest side a painting run works with: both generations paint on
// canvases of at least 32 x 32 and scale back to the caller's size.
#pragma once

#include <climits>
#include <cstdint>

namespace canvora::engine {

inline constexpr int kSmallestSide = 32;

// A side raised to the smallest a run works with; a side beyond the int
// range (the record's sizes are unsigned) is read as the largest int.
inline int AtLeastSmallest(std::int64_t side) {
    if (side < kSmallestSide) return kSmallestSide;
    return side > INT_MAX ? INT_MAX : static_cast<int>(side);
}

}  // namespace canvora::engine
