// How strongly a repeating height map jumps where its right edge meets its
// left edge (and top meets bottom), compared with its own inner neighbours.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Mean absolute step between column b and column b + 1 (wrapping) of a
// size x size map stored row after row; transposed for rows.
inline std::vector<double> NeighbourSteps(const std::vector<std::uint8_t>& map, int size, bool rows) {
    std::vector<double> steps(size);
    for (int b = 0; b < size; ++b) {
        long sum = 0;
        for (int k = 0; k < size; ++k) {
            const int next = (b + 1) % size;
            const int a = rows ? map[std::size_t(b) * size + k] : map[std::size_t(k) * size + b];
            const int c = rows ? map[std::size_t(next) * size + k] : map[std::size_t(k) * size + next];
            sum += std::abs(a - c);
        }
        steps[b] = double(sum) / size;
    }
    return steps;
}

// The wrap step (last to first) divided by the given quantile of the inner
// steps: about 1 or less for a seamless map, large for a visible seam.
inline double SeamRatio(const std::vector<std::uint8_t>& map, int size, bool rows, double quantile = 0.9) {
    std::vector<double> steps = NeighbourSteps(map, size, rows);
    const double wrap = steps.back();
    steps.pop_back();
    std::sort(steps.begin(), steps.end());
    const double reference = steps[std::size_t(quantile * (steps.size() - 1))];
    return wrap / std::max(reference, 0.5);
}
