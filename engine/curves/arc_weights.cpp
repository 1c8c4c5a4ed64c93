#include "engine/curves/arc_weights.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace canvora::engine {

namespace {

struct Knot {
    int s;
    double w0;
};

// W0 at the known steps; past 50 the mirror of W2's rows. The middle one
// exactly (1 - sqrt(1/2)) / 2, so W1 peaks at sqrt(2)/2 (the six-digit rows
// round it two ways).
constexpr std::array<Knot, 15> kKnots = {{{0, 0.5},
                                          {1, 0.491176},
                                          {10, 0.414866},
                                          {20, 0.336736},
                                          {25, 0.300355},
                                          {30, 0.265799},
                                          {40, 0.202280},
                                          {50, 0.1464466094067262},
                                          {60, 0.098628},
                                          {70, 0.059247},
                                          {75, 0.042894},
                                          {80, 0.028887},
                                          {90, 0.008461},
                                          {99, 0.000143},
                                          {100, 0.0}}};

// W0 from s = 0 to 100 through the knots by a monotone cubic (Fritsch and
// Carlson's slopes, so no piece overshoots; the rows are no plain rational arc).
std::array<double, kArcSteps + 1> FallingWeights() {
    constexpr std::size_t n = kKnots.size();
    std::array<double, n - 1> secant{};
    for (std::size_t i = 0; i + 1 < n; ++i)
        secant[i] = (kKnots[i + 1].w0 - kKnots[i].w0) / (kKnots[i + 1].s - kKnots[i].s);
    std::array<double, n> slope{};
    slope[0] = secant[0];
    slope[n - 1] = secant[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double a = secant[i - 1], b = secant[i];
        const double h0 = kKnots[i].s - kKnots[i - 1].s, h1 = kKnots[i + 1].s - kKnots[i].s;
        // A weighted harmonic mean of like-signed secants, else flat.
        slope[i] = a * b <= 0 ? 0 : 3 * (h0 + h1) / ((2 * h1 + h0) / a + (h1 + 2 * h0) / b);
    }
    std::array<double, kArcSteps + 1> w{};
    std::size_t i = 0;
    for (int s = 0; s <= kArcSteps; ++s) {
        while (i + 2 < n && s > kKnots[i + 1].s) ++i;
        const double h = kKnots[i + 1].s - kKnots[i].s, t = (s - kKnots[i].s) / h, t2 = t * t, t3 = t2 * t;
        w[std::size_t(s)] = (2 * t3 - 3 * t2 + 1) * kKnots[i].w0 + (t3 - 2 * t2 + t) * h * slope[i] +
                            (-2 * t3 + 3 * t2) * kKnots[i + 1].w0 + (t3 - t2) * h * slope[i + 1];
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

}  // namespace canvora::engine
