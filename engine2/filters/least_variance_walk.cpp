#include "engine2/filters/least_variance_walk.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "imaging/math/lanes.h"

namespace canvora::engine2 {

using engine::ImagePlane;

namespace {

constexpr int kLanes = LeastVarianceWalk::kLanes;
constexpr int kHalf = kLanes / 2;

// Sixteen lanes of 16 bits, and eight of 32 bits (one AVX2 register each;
// sixteen 32-bit lanes are kept as two such halves, which compilers keep in
// registers where a single 64-byte vector would go through memory).
using imaging::Abs;
using imaging::Any;
using imaging::F32x8;
using imaging::I16x16;
using imaging::I32x8;
using imaging::Load;
using imaging::U16x16;
static_assert(sizeof(I16x16) == 2 * kLanes && sizeof(I32x8) == 4 * kHalf);

// Sixteen 32-bit lanes widened within each 128-bit half, the cheap way (a
// 16-bit lane next to a zero is its 32-bit value on a little-endian
// machine): lo holds lanes 0..3 and 8..11, hi lanes 4..7 and 12..15.
static_assert(std::endian::native == std::endian::little);
struct Wide {
    I32x8 lo, hi;
};

[[gnu::always_inline]] inline Wide Widen(U16x16 v) {
    const U16x16 zero{};
    return {reinterpret_cast<I32x8>(__builtin_shufflevector(v, zero, 0, 16, 1, 17, 2, 18, 3, 19, 8, 24, 9, 25, 10,
                                                          26, 11, 27)),
            reinterpret_cast<I32x8>(__builtin_shufflevector(v, zero, 4, 20, 5, 21, 6, 22, 7, 23, 12, 28, 13, 29,
                                                          14, 30, 15, 31))};
}
[[gnu::always_inline]] inline Wide Widen(I16x16 v) { return Widen(reinterpret_cast<U16x16>(v)); }

// v0^2 + v1^2 + v2^2 of values 0..255: each square is exact in 16 bits.
[[gnu::always_inline]] inline Wide SumOfSquares(I16x16 v0, I16x16 v1, I16x16 v2) {
    const U16x16 u0 = reinterpret_cast<U16x16>(v0), u1 = reinterpret_cast<U16x16>(v1),
                 u2 = reinterpret_cast<U16x16>(v2);
    const Wide a = Widen(static_cast<U16x16>(u0 * u0)), b = Widen(static_cast<U16x16>(u1 * u1)),
               c = Widen(static_cast<U16x16>(u2 * u2));
    return {a.lo + b.lo + c.lo, a.hi + b.hi + c.hi};
}

[[gnu::always_inline]] inline F32x8 ToFloat(I32x8 v) { return __builtin_convertvector(v, F32x8); }
[[gnu::always_inline]] inline I32x8 Truncate(F32x8 v) { return __builtin_convertvector(v, I32x8); }

// a / n truncated, exact for 1 <= n and 0 <= a <= 2^18 n (channel sums are at
// most 255 n, spreads 3 x 255^2 n): the float quotient is then within 0.04
// of the true one, at most one off after truncation, and the remainder puts
// that right.
[[gnu::always_inline]] inline I32x8 Quotient(I32x8 a, I32x8 n) {
    I32x8 q = Truncate(ToFloat(a) / ToFloat(n));
    const I32x8 r = a - q * n;
    q -= r >= n;  // a true comparison is -1
    q += r < 0;
    return q;
}

struct Plan {
    const std::uint16_t* blue;  // pixel (x, y) at y x stride + margin + x; green and red follow
    std::int64_t planeBytes;   // from one plane to the next
    std::int64_t stride;
    int margin;
    int width, height;
    int length, half, directions, protectLimit;
};

// The outcome for eight lanes.
struct HalfResult {
    I32x8 best[3];     // the calmest walk's mean, or the pixel's colour
    I32x8 meanSum[3];  // sum of the means of the walks made
    I32x8 used;        // number of walks made
    I32x8 minVar;      // the calmest walk's variance
};

// One direction's walk ends for eight lanes: n members with these channel
// sums and this sum of squares; made marks the lanes that walked it.
[[gnu::always_inline]] inline void Conclude(HalfResult& r, I32x8 made, I32x8 n, const I32x8 sum[3], I32x8 squares) {
    // Integer means, and the squared differences from them summed as
    // q - 2 m s + n m^2, which is exact.
    I32x8 mean[3];
    I32x8 spread = squares;
    for (int c = 0; c < 3; ++c) {
        mean[c] = Quotient(sum[c], n);
        spread -= 2 * mean[c] * sum[c] - n * mean[c] * mean[c];
    }
    const I32x8 variance = Quotient(spread, n);
    const I32x8 wins = made & (variance < r.minVar);
    r.minVar = wins ? variance : r.minVar;
    for (int c = 0; c < 3; ++c) {
        r.best[c] = wins ? mean[c] : r.best[c];
        r.meanSum[c] += made & mean[c];
    }
    r.used -= made;
}

// The walk of the sixteen pixels from column x0 of row y; walks marks the
// lanes that walk (the others take no samples and their results mean nothing).
CANVORA_LANE_CLONES void WalkLanes(const Plan& plan, int x0, int y, const std::uint8_t* walks, HalfResult r[2]) {
    I16x16 walking, lane;
    for (int i = 0; i < kLanes; ++i) {
        walking[i] = walks[i] ? -1 : 0;
        lane[i] = static_cast<std::int16_t>(i);
    }
    const std::int64_t origin = y * plan.stride + plan.margin + x0;
    const std::int64_t plane = plan.planeBytes;
    const I16x16 col0 = Load<I16x16>(plan.blue + origin), col1 = Load<I16x16>(plan.blue + origin + plane),
                col2 = Load<I16x16>(plan.blue + origin + 2 * plane);
    const Wide colSquares = SumOfSquares(col0, col1, col2);
    const I16x16 limit = I16x16{} + static_cast<std::int16_t>(plan.protectLimit);
    const Wide cols[3] = {Widen(col0), Widen(col1), Widen(col2)};
    for (int h = 0; h < 2; ++h) {
        for (int c = 0; c < 3; ++c) r[h].best[c] = h ? cols[c].hi : cols[c].lo, r[h].meanSum[c] = I32x8{};
        r[h].used = I32x8{};
        r[h].minVar = I32x8{} + INT_MAX;
    }

    for (int j = 0; j < plan.directions; ++j) {
        const int dx = LeastVarianceWalk::kDx[j], dy = LeastVarianceWalk::kDy[j];
        const int endY = y + dy * plan.length;
        if (endY < 0 || endY >= plan.height) continue;
        // Lane i ends at column x0 + i + dx x length, inside for i in [low, high).
        const int low = std::clamp(-x0 - dx * plan.length, -1, kLanes);
        const int high = std::clamp(plan.width - x0 - dx * plan.length, -1, kLanes);
        const I16x16 taking =
            walking & (lane >= static_cast<std::int16_t>(low)) & (lane < static_cast<std::int16_t>(high));
        if (!Any(taking)) continue;

        // Sums and sums of squares over the members: the pixel and the samples taken.
        I16x16 alive = taking;
        U16x16 count = U16x16{} + 1;
        U16x16 sum0 = reinterpret_cast<U16x16>(col0), sum1 = reinterpret_cast<U16x16>(col1),
               sum2 = reinterpret_cast<U16x16>(col2);
        Wide squares = colSquares;
        const std::int64_t step = dy * plan.stride + dx;
        const std::uint16_t* p = plan.blue + origin;
        for (int k = 1; k <= plan.length; ++k) {
            p += step;
            I16x16 v0 = Load<I16x16>(p), v1 = Load<I16x16>(p + plane), v2 = Load<I16x16>(p + 2 * plane);
            if (k > plan.half) {
                alive &= Abs(v0 - col0) + Abs(v1 - col1) + Abs(v2 - col2) <= limit;
                // Looking every fourth step is enough: a lane out of the walk takes nothing.
                if ((k & 3) == 0 && !Any(alive)) break;
            }
            v0 &= alive, v1 &= alive, v2 &= alive;
            sum0 += reinterpret_cast<U16x16>(v0), sum1 += reinterpret_cast<U16x16>(v1),
                sum2 += reinterpret_cast<U16x16>(v2);
            count -= reinterpret_cast<U16x16>(alive);
            const Wide sq = SumOfSquares(v0, v1, v2);
            squares.lo += sq.lo, squares.hi += sq.hi;
        }

        const Wide made = Widen(taking), n = Widen(count);
        const Wide s0 = Widen(sum0), s1 = Widen(sum1), s2 = Widen(sum2);
        const I32x8 lowSums[3] = {s0.lo, s1.lo, s2.lo}, highSums[3] = {s0.hi, s1.hi, s2.hi};
        // Widen zero-extends: the masks become 0xFFFF, so keep their sign.
        Conclude(r[0], made.lo != 0, n.lo, lowSums, squares.lo);
        Conclude(r[1], made.hi != 0, n.hi, highSums, squares.hi);
    }
}

}  // namespace

LeastVarianceWalk::LeastVarianceWalk(const ImagePlane& source, int length, int directions, int protect,
                                     const std::uint8_t* contrast)
    : width_(source.width),
      height_(source.height),
      length_(std::clamp(length, kMinLength, kMaxLength)),
      directions_(directions >= 1 && directions <= kDirections ? directions : kDirections),
      // Channel distances add up to at most 765: a protect of 255 or more
      // never ends a walk, one below 0 always does; kept there, 3 x protect
      // cannot overflow.
      protectLimit_(3 * std::clamp(protect, -1, 255)),
      contrast_(contrast),
      // A lane group reads up to length columns beyond its first and last lane.
      margin_(length_ + kLanes),
      stride_(std::int64_t{source.width} + 2 * margin_) {
    planes_.assign(static_cast<std::size_t>(3 * stride_ * height_), 0);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* in = source.Row(y);
        for (int c = 0; c < 3; ++c) {
            std::uint16_t* out = planes_.data() + (c * std::int64_t{height_} + y) * stride_ + margin_;
            for (int x = 0; x < width_; ++x) out[x] = in[3 * x + c];
        }
    }
}

void LeastVarianceWalk::ApplyRow(int y, const std::uint8_t* walks, int* bgr) const {
    const std::int64_t planeBytes = stride_ * height_;
    const Plan plan{planes_.data(),
                    planeBytes,
                    stride_,
                    margin_,
                    width_,
                    height_,
                    length_,
                    length_ / 2,
                    directions_,
                    protectLimit_};
    for (int x0 = 0; x0 < width_; x0 += kLanes) {
        const int lanes = std::min(kLanes, width_ - x0);
        std::uint8_t flags[kLanes] = {};
        bool any = false;
        for (int i = 0; i < lanes; ++i) {
            flags[i] = walks[x0 + i] != 0;
            any = any || flags[i];
        }
        if (!any) continue;
        HalfResult r[2];
        WalkLanes(plan, x0, y, flags, r);
        for (int i = 0; i < lanes; ++i) {
            if (!walks[x0 + i]) continue;
            const HalfResult& half = r[i % kHalf >= 4];  // see Wide
            const int l = i % 4 + (i >= kHalf ? 4 : 0);
            int* col = bgr + 3 * (x0 + i);
            for (int c = 0; c < 3; ++c) col[c] = half.best[c][l];
            // The contrast moves away from the mean of the walks made: a
            // direction skipped at the picture's border has no mean.
            if (!contrast_ || half.used[l] == 0) continue;
            for (int c = 0; c < 3; ++c) {
                const int d = col[c] - half.meanSum[c][l] / half.used[l];
                col[c] = d > 0 ? std::min(255, col[c] + contrast_[d]) : std::max(0, col[c] - contrast_[-d]);
            }
        }
    }
}

}  // namespace canvora::engine2
