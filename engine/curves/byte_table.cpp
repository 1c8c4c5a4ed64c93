/*
 * Computes the entries of 256-level lookup tables, and smooths, inverts or histogram-matches them.
 * FromCurve picks one shape by kind, lets it write the member table and copies that table into the
 * curve. The shapes work in double and convert at the end through TruncByte or RoundByte, except
 * HueSectors, which limits its inputs and then interpolates in int. Smooth and Invert transform
 * whatever the table holds, so a fill comes before them. MatchHistogram builds a second table from
 * the target and uses Invert on it.
 */
#include "engine/curves/byte_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace canvora::engine {

namespace {

constexpr double kLevels = 255.0;
// exp() of anything larger overflows; curvatures beyond it change nothing visible.
constexpr double kLargestExponent = 700.0;

// Truncated toward zero, then limited to 0..255; not-a-number gives 0.
unsigned char TruncByte(double v) {
    // Written as a negated test so that not-a-number, which fails every comparison, lands here
    // too. Both range checks must come before the cast, which is undefined for values a byte
    // cannot hold.
    if (!(v > 0.0)) return 0;
    if (v >= 255.0) return 255;
    return static_cast<unsigned char>(v);
}

// Rounded half up, then limited like TruncByte.
unsigned char RoundByte(double v) { return TruncByte(v + 0.5); }

// Floor of a / b for b > 0 (C++ division truncates toward zero).
long FloorDiv(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

ByteTable::ByteTable() { std::iota(table.begin(), table.end(), 0); }

void ByteTable::FromCurve(CurveTable* curve) {
    if (!curve) return;
    const auto& v = curve->values;
    switch (curve->kind) {
        case 1: Constant(v[0]); break;
        case 2: Power(v[0], v[1], v[2]); break;
        case 3: Logistic(v[0], v[1], v[2], v[3]); break;
        case 4: Knee(v[0], v[1], v[2], v[3]); break;
        case 5: Band(v[0], v[1], v[2], v[3], v[4], v[5]); break;
        case 6: HueSectors(v[0], v[1], v[2], v[3], v[4], v[5]); break;
        case 7: Gaussian(v[0], v[1], v[2], v[3]); break;
        case 8: Arc(v[0], v[1], v[2]); break;
        default: return;
    }
    // A shape that returns early still reaches this copy, so the curve then receives the table's
    // earlier contents.
    curve->table = table;
}

// The value is already a level, not a fraction like low and high elsewhere: 200.7 fills the table
// with 200.
void ByteTable::Constant(double value) { table.fill(TruncByte(value)); }

void ByteTable::Power(double gamma, double low, double high) {
    if (gamma < 0.0) return;
    const double L = low * kLevels, H = high * kLevels;
    if (L == H) {
        table.fill(TruncByte(L));
        return;
    }
    // Dividing by 255^gamma makes the rise end at H - L. With gamma 2, low 0 and high 1, level 128
    // gives 16384 * 255 / 65025 = 64.25, stored as 64.
    const double top = std::pow(kLevels, gamma);
    for (int i = 0; i < 256; ++i) {
        // For a gamma so large that 255^gamma overflows, the ratio form keeps the end at H.
        const double rise = std::isinf(top) ? std::pow(i / kLevels, gamma) * (H - L)
                                            : std::pow(double(i), gamma) * (H - L) / top;
        table[i] = TruncByte(L + rise);
    }
}

void ByteTable::Logistic(double gain, double centre, double low, double high) {
    const double L = low * kLevels, H = high * kLevels, c = centre * kLevels;
    const double k = std::fabs(gain), D = H - L;
    // With D = 0 the scale q below would be 0/0, so the flat case is settled first.
    if (L == H) {
        table.fill(TruncByte(L));
        return;
    }
    // Negated so that a not-a-number gain also takes the straight line.
    if (!(k >= 0.001)) {
        for (int i = 0; i < 256; ++i) table[i] = TruncByte(L + (H - L) * i / kLevels);
        return;
    }
    auto f = [&](double x) { return D / (1.0 + std::exp(k * (c - x))); };
    const double f0 = f(0.0);
    // The raw logistic stops short of its limits at levels 0 and 255; subtracting f0 and scaling
    // by q stretches it to meet both ends. For gain 0.05, centre 0.5 and range 0..1, f0 is about
    // 0.434 and q about 1.0034, so level 64 goes from 10.23 to 9.83 and rounds to 10.
    const double q = D / (f(kLevels) - f0);
    for (int i = 0; i < 256; ++i) {
        if (gain > 0.0) {
            table[i] = RoundByte(L + (f(i) - f0) * q);
        } else {
            // The inverse runs to +-infinity near its ends; RoundByte clamps it.
            const double v = (i - L) / q + f0;
            // Solves v = D / (1 + exp(k (c - x))) for x, which needs the logarithm of z. Where z
            // is not positive no x exists, and the entry goes to 0 or 255 by i's side of c. With
            // gain -0.05, centre 0.5 and range 0.2..0.8, level 0 gives a negative v and z, hence
            // 0.
            const double z = D / v - 1.0;
            table[i] = z > 0.0 ? RoundByte(c - std::log(z) / k) : (i >= c ? 255 : 0);
        }
    }
}

void ByteTable::Knee(double curvature, double knee, double low, double high) {
    // This line truncates where the bent curve below rounds: from 0.2 to 0.8, level 128 gives
    // 127.8 and is stored as 127.
    if (curvature == 0.0) {
        for (int i = 0; i < 256; ++i) table[i] = TruncByte((low + (high - low) * i / kLevels) * kLevels);
        return;
    }
    const double L = low * kLevels, H = high * kLevels;
    if (L == H) {
        table.fill(TruncByte(L));
        return;
    }
    // std::clamp passes not-a-number through, and casting that to int for K would be undefined.
    const double o = std::isnan(knee) ? 0.0 : std::clamp(knee, 0.0, 1.0);
    const int K = static_cast<int>(o * kLevels);
    const double a = std::min(std::fabs(curvature), kLargestExponent);
    const double spread = std::exp(a) - 1.0;
    for (int i = 0; i < 256; ++i) {
        double d = o;  // at the knee itself; also keeps knees 0 and 1 off a 0/0
        if (i != K) {
            // Position along the side of the knee that i is on: 0 at the knee, 1 at the end.
            const double t = i < K ? double(K - i) / K : double(i - K) / (255 - K);
            double shaped;
            if (spread == 0.0)
                shaped = t;  // a curvature too small to bend: the straight limit
            else if (curvature > 0.0)
                shaped = (std::exp(a * t) - 1.0) / spread;
            else
                shaped = std::log(1.0 + spread * t) / a;
            // Below the knee the height runs from o down to 0, above it from o up to 1. For
            // curvature 3 and knee 0.5, level 64 has t = 63/127, shaped about 0.18 and d about
            // 0.41, which is 104.6 and rounds to 105.
            d = i < K ? o * (1.0 - shaped) : o + (1.0 - o) * shaped;
        }
        table[i] = RoundByte(L + d * (H - L));
    }
}

void ByteTable::Band(double gain1, double centre1, double gain2, double centre2, double low, double high) {
    const double c1 = centre1 * kLevels, c2 = centre2 * kLevels;
    std::array<double, 256> s;
    // Starting at 0 rather than at s[0] means m stays 0 unless some difference is negative; the
    // check after the loop then also prevents a division by zero.
    double m = 0.0;
    for (int i = 0; i < 256; ++i) {
        s[i] = 1.0 / (std::exp(gain1 * (i - c1)) + 1.0) - 1.0 / (std::exp(gain2 * (i - c2)) + 1.0);
        if (s[i] < m) m = s[i];
    }
    if (m == 0.0) return;
    const double L = low * kLevels, H = high * kLevels;
    // The ratio is 1 at the deepest point. Positive differences give a negative ratio, which lands
    // on the far side of low from high.
    for (int i = 0; i < 256; ++i) table[i] = TruncByte(L + (H - L) * s[i] / m);
}

void ByteTable::HueSectors(double v1, double v2, double v3, double v4, double v5, double v6) {
    const double v[6] = {v1, v2, v3, v4, v5, v6};
    int p[7];
    for (int s = 0; s < 6; ++s) {
        // Values beyond -1..1 would leave the byte range.
        const double clamped = std::isnan(v[s]) ? 0.0 : std::clamp(v[s], -1.0, 1.0);
        // The cast truncates toward zero, so 0.5 gives 191 and -0.5 gives 65. The points stay
        // within 1..255, and so do the entries between them.
        p[s] = 128 + static_cast<int>(127.0 * clamped);
    }
    p[6] = p[0];
    for (int s = 0; s < 6; ++s)
        for (int j = 0; j < 42; ++j) table[42 * s + j] = static_cast<unsigned char>(p[s] + j * (p[s + 1] - p[s]) / 42);
}

void ByteTable::Gaussian(double sigma, double centre, double low, double high) {
    // Sigma is in table steps and is not scaled by 255, unlike centre. The negated test rejects
    // not-a-number as well.
    if (!(sigma > 0.0)) return;
    const double L = low * kLevels, H = high * kLevels, c = centre * kLevels;
    for (int i = 0; i < 256; ++i)
        table[i] = TruncByte(L + (H - L) * std::exp(-(i - c) * (i - c) / (2.0 * sigma * sigma)));
}

void ByteTable::Arc(double knee, double start, double end) {
    const double kneeLevel = knee * kLevels;
    // Limited before the cast, which is undefined for huge values; -1 and 256 are enough to put
    // all levels on one side of the knee.
    const int n = std::isnan(kneeLevel) ? 0 : static_cast<int>(std::clamp(kneeLevel, -1.0, 256.0));
    for (int i = 0; i < 256; ++i) {
        const double x = i / kLevels;
        double y;
        if (i < n) {
            if (knee > start) {
                const double r = knee - start;
                // The clamp gives the flat part (u = 0 left of start) and keeps the root's
                // argument from going negative. For start 0.2 and knee 0.5, level 100 has u =
                // 0.192 and y = 0.2696, stored as 68.
                const double u = std::clamp(x - start, 0.0, r);
                y = start + r - std::sqrt(r * r - u * u);
            } else {
                y = start;
            }
        } else if (end > knee) {
            const double r = end - knee;
            const double u = std::clamp(end - x, 0.0, r);
            y = knee + std::sqrt(r * r - u * u);
        } else {
            y = end;
        }
        table[i] = TruncByte(kLevels * y);
    }
}

void ByteTable::Smooth(int passes) {
    std::array<double, 256> a, b;
    // Both buffers need the end entries, since each round reads its neighbours from the other one.
    // Staying in double until the last line avoids truncating on every pass.
    for (int i = 0; i < 256; ++i) a[i] = b[i] = table[i];
    for (int p = 0; p < passes; ++p) {
        for (int i = 1; i < 255; ++i) b[i] = (a[i - 1] + a[i] + a[i + 1]) / 3.0;
        for (int i = 1; i < 255; ++i) a[i] = (b[i - 1] + b[i] + b[i + 1]) / 3.0;
    }
    for (int i = 1; i < 255; ++i) table[i] = TruncByte(a[i]);
}

void ByteTable::Invert() {
    // An entry of last is set just where first is not -1, so first must be tested before last is
    // read.
    int first[256], last[256];
    std::fill(std::begin(first), std::end(first), -1);
    for (int i = 0; i < 256; ++i) {
        if (first[table[i]] < 0) first[table[i]] = i;
        last[table[i]] = i;
    }
    // The zero fill is the result for values below the lowest one that occurs.
    std::array<unsigned char, 256> inverse{};
    int previous = -1;  // the last occurring value seen
    for (int v = 0; v < 256; ++v) {
        if (first[v] < 0) continue;
        // A run of equal entries inverts to its last level, while the gap before it is
        // interpolated toward its first.
        inverse[v] = static_cast<unsigned char>(last[v]);
        if (previous >= 0) {
            // Between two occurring values, rounded half down: floor(q + 1/2 - 1/(2 den)).
            const long den = v - previous;
            for (int w = previous + 1; w < v; ++w) {
                const long num = long(w - previous) * (first[v] - last[previous]);
                const long step = FloorDiv(2 * num + den - 1, 2 * den);
                inverse[w] = static_cast<unsigned char>(std::clamp<long>(last[previous] + step, 0, 255));
            }
        }
        previous = v;
    }
    for (int v = previous + 1; v < 256; ++v) inverse[v] = inverse[previous];  // previous >= 0 always
    table = inverse;
}

void ByteTable::MatchHistogram(const int histogram[256], const unsigned char target[256]) {
    std::int64_t cumulative[256];
    std::int64_t sum = 0;
    // 64-bit sums, because 256 int counts can exceed an int.
    for (int i = 0; i < 256; ++i) cumulative[i] = sum += histogram[i];
    const std::int64_t spread = cumulative[255] - cumulative[0];
    // Covers an empty picture and one whose pixels all sit at level 0; both reset the table to the
    // identity, whereas an empty target below leaves it as it was.
    if (spread <= 0) {
        std::iota(table.begin(), table.end(), 0);
        return;
    }
    std::int64_t targetCumulative[256];
    sum = 0;
    for (int k = 0; k < 256; ++k) targetCumulative[k] = sum += target[k];
    const std::int64_t targetSpread = targetCumulative[255] - targetCumulative[0];
    if (targetSpread <= 0) return;

    // Holds the target's cumulative curve scaled to 0..255; once inverted, it turns a cumulative
    // height back into a target level.
    ByteTable inverse;
    for (int k = 0; k < 256; ++k)
        inverse[k] = TruncByte(kLevels / double(targetSpread) * double(targetCumulative[k] - targetCumulative[0]));
    inverse.Invert();
    for (int k = 0; k < 256; ++k) {
        // A hostile histogram (negative counts) must not index outside the table.
        const int e = TruncByte(kLevels / double(spread) * double(cumulative[k] - cumulative[0]));
        table[k] = inverse[e];
    }
}

}  // namespace canvora::engine
