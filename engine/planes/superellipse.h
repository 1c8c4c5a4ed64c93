// How far a column (or row) lies from the middle of a picture, as the
// superellipse weightings of the engine measure it: (|i - n/2| / (n/2))^4
// with n/2 the integer half, 0 in the middle and 1 at the first column. In
// floating point: the fourth power of a distance in pixels overflows 32 bits
// from a side of 432.
#pragma once

#include <cstdlib>
#include <vector>

namespace canvora::engine {

inline std::vector<double> SuperellipseWeights(int n) {
    std::vector<double> weights(n > 0 ? static_cast<std::size_t>(n) : 0);
    const int half = n / 2;
    const double scale = half > 0 ? half : 1;
    for (int i = 0; i < n; ++i) {
        const double d = std::abs(i - half) / scale;
        weights[static_cast<std::size_t>(i)] = d * d * d * d;
    }
    return weights;
}

}  // namespace canvora::engine
