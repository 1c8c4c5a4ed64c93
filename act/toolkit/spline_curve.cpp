/*
 * Evaluates a curve through byte control points into a table of 256 doubles, and derives slope
 * angles from it. Evaluate fills the shared table, which CopyTable and ToBytes then copy out.
 * ForEachSlope feeds the three slope outputs: straight segments take their angles directly from
 * the points and leave the table alone, while the spline is evaluated first and differenced.
 */
#include "act/toolkit/spline_curve.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace canvora::act {
namespace {

constexpr double kQuarterTurn = 1.570795;

// trunc(v) limited to lo..hi; not-a-number gives lo.
int TruncClamped(double v, int lo, int hi) {
    // Written as a negation because not-a-number fails every comparison; it leaves here and never
    // reaches the cast.
    if (!(v > lo)) return lo;
    if (v >= hi) return hi;
    return static_cast<int>(v);
}

}  // namespace

SplineCurve::SplineCurve(const int* count, std::span<const std::uint8_t> xs, std::span<const std::uint8_t> ys)
    : count(count), xs(xs), ys(ys) {}

int SplineCurve::Count() const {
    if (!count) return 0;
    const std::size_t held = std::min(xs.size(), ys.size());
    // The count is read anew through the pointer on each call, so a change by the caller takes
    // effect at the next evaluation.
    return static_cast<int>(std::clamp<std::int64_t>(*count, 0, static_cast<std::int64_t>(held)));
}

template <typename Visit>
void SplineCurve::ForEachSegment(Visit visit) const {
    const int n = Count();
    for (int i = 0; i + 1 < n; ++i)
        if (xs[i] <= xs[i + 1])
            visit(int{xs[i]}, int{xs[i + 1]}, static_cast<double>(ys[i]), static_cast<double>(ys[i + 1]));
}

void SplineCurve::Evaluate(int kind) {
    const int n = Count();
    if (n < 2) return;
    if (!UsesSpline(kind)) {
        // Points (10, 0) and (20, 100) give entry 15 the value 50. Two points sharing an x would
        // divide by zero, so that entry takes y0, and a segment starting there then overwrites it.
        ForEachSegment([&](int x0, int x1, double y0, double y1) {
            for (int t = x0; t <= x1; ++t) table[t] = x0 == x1 ? y0 : y0 + (y1 - y0) * (t - x0) / (x1 - x0);
        });
        return;
    }
    // Natural spline: c[0] = c[n-1] = 0, the inner coefficients from the
    // tridiagonal system, forward elimination then back substitution; a zero
    // pivot gives a zero factor or coefficient.
    std::vector<double> h(n - 1), s(n - 1), c(n, 0.0), diagonal(n, 0.0), rhs(n, 0.0);
    for (int i = 0; i + 1 < n; ++i) {
        h[i] = double(xs[i + 1]) - xs[i];
        s[i] = h[i] != 0.0 ? (double(ys[i + 1]) - ys[i]) / h[i] : 0.0;
    }
    // c[i] is a sixth of the second derivative at point i; each row makes the slopes of the two
    // neighbouring pieces agree there.
    for (int i = 1; i + 1 < n; ++i) {
        diagonal[i] = 2.0 * (h[i - 1] + h[i]);
        rhs[i] = s[i] - s[i - 1];
        if (i > 1) {
            const double factor = diagonal[i - 1] != 0.0 ? h[i - 1] / diagonal[i - 1] : 0.0;
            diagonal[i] -= factor * h[i - 1];
            rhs[i] -= factor * rhs[i - 1];
        }
    }
    // Runs downwards because c[i] needs the finished c[i + 1].
    for (int i = n - 2; i >= 1; --i)
        c[i] = diagonal[i] != 0.0 ? (rhs[i] - h[i] * c[i + 1]) / diagonal[i] : 0.0;

    for (int t = 0; t < 256; ++t) {
        // k becomes the last point strictly left of t. With x at 0, 100 and 200, t = 100 still
        // uses segment 0, and t = 250 finds point 2, which the limit below turns into segment 1,
        // continued past its end.
        int k = 0;
        for (int i = 0; i < n; ++i)
            if (xs[i] < t) k = i;
        k = std::min(k, n - 2);
        const double u = t - double(xs[k]);
        // The floor keeps the divisions finite when two points share an x.
        const double span = std::max(double(xs[k + 1]) - xs[k], 0.00001);
        const double y0 = ys[k], y1 = ys[k + 1];
        // The cubic gives y0 at u = 0 and y1 at u = span, so neighbouring pieces join.
        table[t] = y0 + u * ((y1 - y0) / span - (2.0 * c[k] + c[k + 1]) * span) + 3.0 * c[k] * u * u +
                   (c[k + 1] - c[k]) * u * u * u / span;
    }
}

// With fewer than two points Evaluate changes nothing, and out receives whatever the table already
// held.
void SplineCurve::CopyTable(double out[256], int kind) {
    Evaluate(kind);
    std::copy(table.begin(), table.end(), out);
}

void SplineCurve::ToBytes(std::uint8_t out[256], int kind) {
    Evaluate(kind);
    for (int t = 0; t < 256; ++t) out[t] = static_cast<std::uint8_t>(TruncClamped(table[t], 0, 255));
}

template <typename Write>
void SplineCurve::ForEachSlope(int kind, bool clampTable, Write write) {
    const int n = Count();
    if (n < 2) return;
    if (!UsesSpline(kind)) {
        ForEachSegment([&](int x0, int x1, double y0, double y1) {
            const double angle = x0 == x1 ? 0.0 : std::atan((y1 - y0) / (x1 - x0));
            for (int t = x0; t <= x1; ++t) write(t, angle);
        });
        return;
    }
    Evaluate(kind);
    // Where the spline overshoots the byte range, the limited table is level and the slope there
    // is 0.
    auto value = [&](int t) { return clampTable ? std::clamp(table[t], 0.0, 255.0) : table[t]; };
    write(0, 0.0);
    for (int t = 1; t < 256; ++t) write(t, std::atan(value(t) - value(t - 1)));
}

void SplineCurve::Slopes(double out[256], int kind) {
    ForEachSlope(kind, false, [&](int t, double a) { out[t] = a; });
}

void SplineCurve::SlopeBytes(std::uint8_t out[256], int kind) {
    ForEachSlope(kind, true, [&](int t, double a) {
        // The offset makes falling slopes positive before scaling. A rise of one per entry, pi/4,
        // gives 192; a near-vertical rise would reach about 256 and is held at 255.
        out[t] = static_cast<std::uint8_t>(TruncClamped((a + kQuarterTurn) * 81.4873996925124, 0, 255));
    });
}

void SplineCurve::SlopeShorts(std::uint16_t out[256], int kind) {
    ForEachSlope(kind, true, [&](int t, double a) {
        // The same mapping on a finer scale: a rise of one per entry gives 15000.
        out[t] = static_cast<std::uint16_t>(TruncClamped((a + kQuarterTurn) * 6366.203100977531, 0, 20000));
    });
}

}  // namespace canvora::act
