/*
 * Fills the offset and fraction tables in one run over three stretches, each with its own entry
 * count, angle step and amplitude range. Index and angle carry on from stretch to stretch, so the
 * sine's phase does not jump.
 */
#include "engine/strokes/stroke_wave.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/profile/truncated_value.h"

namespace canvora::engine {

void BuildStrokeWave(int lines, double amplitude, double frequency, WaveShape shape, std::vector<int>& offsets,
                     std::vector<std::uint8_t>& fractions) {
    const auto count = static_cast<std::size_t>(std::max(lines, 0));
    offsets.assign(7 * count, 0);
    fractions.assign(7 * count, 0);
    // Both tables are already emptied here, and the divisions by l below never see zero.
    if (count == 0) return;
    const double a = std::isnan(amplitude) ? 0 : amplitude;
    const double f = (std::isnan(frequency) ? 0 : frequency) * 6.28;
    const double l = static_cast<double>(lines);
    const double fall = shape == WaveShape::kTapered ? 0.5 : 1.0;
    struct Stretch {
        std::size_t entries;
        double step, from, to;
    };
    const Stretch stretches[] = {
        {4 * count, f / (4 * l), a, a * fall},
        {2 * count, f / (2 * l), a / 2, a / 2 * fall},
        {count, f / l, a / 4, a / 4 * fall},
    };
    double angle = 0;
    std::size_t i = 0;
    for (const Stretch& s : stretches) {
        const double n = static_cast<double>(s.entries);
        for (std::size_t k = 0; k < s.entries; ++k, ++i, angle += s.step) {
            const double u = std::sin(angle) * (s.from + static_cast<double>(k) * (s.to - s.from) / n);
            offsets[i] = TruncatedValue(u, INT_MAX);
            // For u = -1.25 the offset is -1 and the fraction 192. A tiny negative u can round up
            // to 256, which the clamp brings back to 255.
            fractions[i] = static_cast<std::uint8_t>(std::clamp(TruncatedValue((u - std::floor(u)) * 256, INT_MAX), 0, 255));
        }
    }
}

}  // namespace canvora::engine
