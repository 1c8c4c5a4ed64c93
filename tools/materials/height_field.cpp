/*
 * Turns a field of real heights into bytes and leaves the field itself unchanged. A sorted copy
 * gives the two percentile values, a bisection finds the pivot, and the level mapping averaged in
 * that search also writes the bytes, so the search and the result agree.
 */
#include "tools/materials/height_field.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace canvora::tools {

std::vector<std::uint8_t> QuantizeToLevels(const HeightField& field, HeightLevels levels,
                                           double lowPercentile, double highPercentile) {
    const std::vector<double>& values = field.Values();
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    auto percentile = [&](double p) {
        return sorted[static_cast<std::size_t>(std::clamp(p, 0.0, 1.0) * (sorted.size() - 1))];
    };
    const double lowest = percentile(lowPercentile), highest = percentile(highPercentile);

    // Values below the pivot stretch down to low, values above it up to high.
    auto level = [&](double value, double pivot) {
        const double d = value - pivot;
        // The floor of 1e-9 keeps the division finite when the pivot meets an end or the field is
        // flat. With levels 0, 128, 255, lowest -1 and pivot 0, a value of -0.5 gives 128 - 0.5 *
        // 128 = 64.
        const double h = d < 0 ? levels.mid + d / std::max(pivot - lowest, 1e-9) * (levels.mid - levels.low)
                               : levels.mid + d / std::max(highest - pivot, 1e-9) * (levels.high - levels.mid);
        return std::clamp<double>(h, levels.low, levels.high);
    };
    auto meanLevel = [&](double pivot) {
        double sum = 0;
        for (double v : values) sum += std::lround(level(v, pivot));
        return sum / values.size();
    };
    // The mean level falls as the pivot rises: find the pivot whose mean is the middle level.
    double from = lowest, to = highest;
    for (int step = 0; step < 60; ++step) {
        const double pivot = (from + to) / 2;
        (meanLevel(pivot) > levels.mid ? from : to) = pivot;
    }
    const double pivot = (from + to) / 2;

    std::vector<std::uint8_t> bytes(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(std::lround(level(values[i], pivot)));
    return bytes;
}

}  // namespace canvora::tools
