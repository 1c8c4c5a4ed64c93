#include "engine1/trace/arc_weights.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace canvora::engine1 {

namespace {

// W0 at s = 0, 10, ... 100: the rows given up to 50, then W2's mirrored.
// The middle one exactly (1 - sqrt(1/2)) / 2, so W1 peaks at sqrt(2)/2 (the
// six-digit rows round it two ways).
constexpr std::array<double, 11> kKnots = {0.5,      0.414866, 0.336736, 0.265799, 0.202280, 0.1464466094067262,
                                           0.098628, 0.059247, 0.028887, 0.008461, 0.0};
constexpr int kSpacing = 10;

// W0 from s = 0 to 100 through the knots by a monotone cubic (the slopes
// limited so no piece overshoots; these are not a plain rational arc).
std::array<double, kArcSteps + 1> FallingWeights() {
    constexpr int n = static_cast<int>(kKnots.size());
    std::array<double, n - 1> secant{};
    for (int i = 0; i + 1 < n; ++i) secant[std::size_t(i)] = (kKnots[std::size_t(i) + 1] - kKnots[std::size_t(i)]) / kSpacing;
    std::array<double, n> slope{};
    slope[0] = secant[0];
    slope[n - 1] = secant[n - 2];
    for (int i = 1; i + 1 < n; ++i) {
        const double a = secant[std::size_t(i) - 1], b = secant[std::size_t(i)];
        // Fritsch-Carlson: the harmonic mean of like-signed secants, else flat.
        slope[std::size_t(i)] = a * b <= 0 ? 0 : 2 * a * b / (a + b);
    }
    std::array<double, kArcSteps + 1> w{};
    for (int s = 0; s <= kArcSteps; ++s) {
        const int i = std::min(s / kSpacing, n - 2);
        const double t = double(s - i * kSpacing) / kSpacing, t2 = t * t, t3 = t2 * t;
        const auto k = std::size_t(i);
        w[std::size_t(s)] = (2 * t3 - 3 * t2 + 1) * kKnots[k] + (t3 - 2 * t2 + t) * kSpacing * slope[k] +
                            (-2 * t3 + 3 * t2) * kKnots[k + 1] + (t3 - t2) * kSpacing * slope[k + 1];
    }
    return w;
}

}  // namespace

ArcWeight ArcWeightAt(int s) {
    static const std::array<double, kArcSteps + 1> falling = FallingWeights();
    const int i = std::clamp(s, 0, kArcSteps - 1);
    const double w0 = falling[std::size_t(i)], w2 = falling[std::size_t(kArcSteps - i)];
    return {w0, 1 - w0 - w2, w2};
}

}  // namespace canvora::engine1
