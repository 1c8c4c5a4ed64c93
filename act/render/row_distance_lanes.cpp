#include "act/render/row_distance_lanes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CANVORA_END_POINT_LANES 1
#endif

namespace canvora::act {

namespace {

// Column x takes the distance (offsets ox, oy, their squared length) to a
// point of radius `radius` when it is nearer, relative to the radius, than
// what the column holds; an earlier stretch keeps a tie. A column whose
// comparison rounding could have decided is noted as doubtful.
inline void TakeIfNearer(const RowDistances& row, int x, double ox, double oy, double squared, double radius,
                         int ordinal) {
    const int held = row.relative[x];
    const double bound = held + (held < kNoDistance && ordinal < row.owner[x] ? 1.0 : 0.0);
    const double beyond = bound * radius;
    if (!(squared * (1e8 / kCertainly) < beyond * beyond)) return;
    const double dist = std::sqrt(squared);
    const double relative = dist * 10000.0 / radius;
    if (!(relative < bound)) return;
    const double cap = std::numeric_limits<int>::max();
    row.relative[x] = static_cast<int>(relative);
    row.distance[x] = static_cast<int>(std::min(dist * 100.0, cap));
    row.offsetX[x] = static_cast<int>(std::clamp(ox * 100.0, -cap, cap));
    row.offsetY[x] = static_cast<int>(std::clamp(oy * 100.0, -cap, cap));
    row.owner[x] = ordinal;
    if (!(relative <= (row.relative[x] + 1.0) * kSureBelowNext)) row.doubtful->push_back(x);
}

}  // namespace

void MeasureColumnFromStretch(const RowDistances& row, const RowStretch& s, int x) {
    double t = (s.rowPart + x * s.dx) * s.inverse;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    const double radius = s.w0 + t * s.radiusStep;
    const double ox = s.x0 + t * s.dx - x, oy = s.y0 + t * s.dy - s.y;
    const double squared = ox * ox + oy * oy;
    if (!(radius > 0)) return;
    TakeIfNearer(row, x, ox, oy, squared, radius, s.ordinal);
}

#if defined(CANVORA_END_POINT_LANES)

namespace {

const bool kAvx2 = __builtin_cpu_supports("avx2");

// A column's new values where the band takes it; whether it was unsure.
__attribute__((target("avx2"), always_inline)) inline void StoreWinners(const RowDistances& row, int x, __m256d wins,
                                                                         __m256d relative, __m256d dist, __m256d ox,
                                                                         __m128i offsetY, __m128i ordinal) {
    const __m256d one = _mm256_set1_pd(1.0), hundred = _mm256_set1_pd(100.0);
    const __m256d cap = _mm256_set1_pd(std::numeric_limits<int>::max());
    // The lanes' masks as four 32-bit lanes, for the integer stores.
    const __m128i pick = _mm256_castsi256_si128(
        _mm256_permutevar8x32_epi32(_mm256_castpd_si256(wins), _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
    const __m128i whole = _mm256_cvttpd_epi32(relative);
    _mm_maskstore_epi32(row.relative + x, pick, whole);
    _mm_maskstore_epi32(row.distance + x, pick, _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_mul_pd(dist, hundred), cap)));
    _mm_maskstore_epi32(
        row.offsetX + x, pick,
        _mm256_cvttpd_epi32(_mm256_max_pd(_mm256_min_pd(_mm256_mul_pd(ox, hundred), cap),
                                          _mm256_set1_pd(-double(std::numeric_limits<int>::max())))));
    _mm_maskstore_epi32(row.offsetY + x, pick, offsetY);
    _mm_maskstore_epi32(row.owner + x, pick, ordinal);
    const __m256d next = _mm256_mul_pd(_mm256_add_pd(_mm256_cvtepi32_pd(whole), one), _mm256_set1_pd(kSureBelowNext));
    const int unsure = _mm256_movemask_pd(_mm256_and_pd(wins, _mm256_cmp_pd(relative, next, _CMP_GT_OQ)));
    // Rarely any: the lanes are looked at only when one is.
    for (int lanes = unsure; lanes != 0; lanes &= lanes - 1) row.doubtful->push_back(x + __builtin_ctz(lanes));
}

// What a band must come below to take each of columns x..x + 3: what the
// column holds, or the next whole unit where the band is earlier than the holder.
__attribute__((target("avx2"), always_inline)) inline __m256d BoundAt(const RowDistances& row, int x,
                                                                       __m128i ordinal) {
    const __m256d held = _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row.relative + x)));
    const __m128i owner = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.owner + x));
    const __m256d earlier = _mm256_castsi256_pd(_mm256_cvtepi32_epi64(_mm_cmpgt_epi32(owner, ordinal)));
    const __m256d tie = _mm256_and_pd(earlier, _mm256_cmp_pd(held, _mm256_set1_pd(kNoDistance), _CMP_LT_OQ));
    return _mm256_add_pd(held, _mm256_and_pd(tie, _mm256_set1_pd(1.0)));
}

// BoundAt for the columns of mask (32-bit lanes) alone: the others are not
// read, so a row's last columns are measured in lanes without reading past it.
__attribute__((target("avx2"), always_inline)) inline __m256d MaskedBoundAt(const RowDistances& row, int x,
                                                                             __m128i ordinal, __m128i mask) {
    const __m256d held = _mm256_cvtepi32_pd(_mm_maskload_epi32(row.relative + x, mask));
    const __m128i owner = _mm_maskload_epi32(row.owner + x, mask);
    const __m256d earlier = _mm256_castsi256_pd(_mm256_cvtepi32_epi64(_mm_cmpgt_epi32(owner, ordinal)));
    const __m256d tie = _mm256_and_pd(earlier, _mm256_cmp_pd(held, _mm256_set1_pd(kNoDistance), _CMP_LT_OQ));
    return _mm256_add_pd(held, _mm256_and_pd(tie, _mm256_set1_pd(1.0)));
}

// The first `count` (1..4) of four 32-bit lanes.
__attribute__((target("avx2"), always_inline)) inline __m128i FirstLanes(int count) {
    return _mm_cmpgt_epi32(_mm_set1_epi32(count), _mm_setr_epi32(0, 1, 2, 3));
}

// A 32-bit lane mask widened to the four 64-bit lanes of doubles.
__attribute__((target("avx2"), always_inline)) inline __m256d Widened(__m128i mask) {
    return _mm256_castsi256_pd(_mm256_cvtepi32_epi64(mask));
}

// Columns x..x + 3 from the stretch, in lanes; only those of mask are read or
// written (all four but at a part's end).
template <bool kMasked>
__attribute__((target("avx2"), always_inline)) inline void StretchQuad(const RowDistances& row, const RowStretch& s,
                                                                        int x, __m128i mask) {
    const __m256d zero = _mm256_setzero_pd(), one = _mm256_set1_pd(1.0), hundred = _mm256_set1_pd(100.0);
    const __m256d cap = _mm256_set1_pd(std::numeric_limits<int>::max());
    const __m256d floor = _mm256_set1_pd(-double(std::numeric_limits<int>::max()));
    const __m256d dx = _mm256_set1_pd(s.dx), dy = _mm256_set1_pd(s.dy);
    const __m128i ordinal = _mm_set1_epi32(s.ordinal);
    const __m256d column = _mm256_add_pd(_mm256_set1_pd(x), _mm256_setr_pd(0, 1, 2, 3));
    __m256d t = _mm256_mul_pd(_mm256_add_pd(_mm256_set1_pd(s.rowPart), _mm256_mul_pd(column, dx)),
                              _mm256_set1_pd(s.inverse));
    t = _mm256_min_pd(_mm256_max_pd(t, zero), one);
    const __m256d radius = _mm256_add_pd(_mm256_set1_pd(s.w0), _mm256_mul_pd(t, _mm256_set1_pd(s.radiusStep)));
    const __m256d ox = _mm256_sub_pd(_mm256_add_pd(_mm256_set1_pd(s.x0), _mm256_mul_pd(t, dx)), column);
    const __m256d oy = _mm256_sub_pd(_mm256_add_pd(_mm256_set1_pd(s.y0), _mm256_mul_pd(t, dy)), _mm256_set1_pd(s.y));
    const __m256d squared = _mm256_add_pd(_mm256_mul_pd(ox, ox), _mm256_mul_pd(oy, oy));
    const __m256d bound = kMasked ? MaskedBoundAt(row, x, ordinal, mask) : BoundAt(row, x, ordinal);
    const __m256d beyond = _mm256_mul_pd(bound, radius);
    __m256d maybe = _mm256_and_pd(_mm256_cmp_pd(_mm256_mul_pd(squared, _mm256_set1_pd(1e8 / kCertainly)),
                                                _mm256_mul_pd(beyond, beyond), _CMP_LT_OQ),
                                  _mm256_cmp_pd(radius, zero, _CMP_GT_OQ));
    if (kMasked) maybe = _mm256_and_pd(maybe, Widened(mask));
    if (_mm256_movemask_pd(maybe) == 0) return;
    const __m256d dist = _mm256_sqrt_pd(squared);
    const __m256d relative = _mm256_div_pd(_mm256_mul_pd(dist, _mm256_set1_pd(10000.0)), radius);
    const __m256d wins = _mm256_and_pd(maybe, _mm256_cmp_pd(relative, bound, _CMP_LT_OQ));
    if (_mm256_movemask_pd(wins) == 0) return;
    const __m128i offsetY = _mm256_cvttpd_epi32(_mm256_max_pd(_mm256_min_pd(_mm256_mul_pd(oy, hundred), cap), floor));
    StoreWinners(row, x, wins, relative, dist, ox, offsetY, ordinal);
}

__attribute__((target("avx2"))) void StretchLanes(const RowDistances& row, const RowStretch& s, int from, int to) {
    int x = from;
    for (; x + 3 <= to; x += 4) StretchQuad<false>(row, s, x, __m128i{});
    if (x <= to) StretchQuad<true>(row, s, x, FirstLanes(to - x + 1));
}

// What every column of one call shares, in vector lanes.
struct EndLanes {
    __m256d radius, oySquared, end, steps;
    __m128i ordinal, offsetY;
};

// Columns x..x + 3 from an end, each lane in the same arithmetic as TakeIfNearer
// with ox = endX - x, oy = endY - y.
// Only the columns of mask are read or written where kMasked.
template <bool kMasked>
__attribute__((target("avx2"), always_inline)) inline void MeasureQuad(const RowDistances& row, const EndLanes& k,
                                                                        int x, __m128i mask) {
    const __m256d bound = kMasked ? MaskedBoundAt(row, x, k.ordinal, mask) : BoundAt(row, x, k.ordinal);
    const __m256d ox = _mm256_sub_pd(k.end, _mm256_add_pd(_mm256_set1_pd(x), k.steps));
    const __m256d squared = _mm256_add_pd(_mm256_mul_pd(ox, ox), k.oySquared);
    const __m256d beyond = _mm256_mul_pd(bound, k.radius);
    __m256d maybe = _mm256_cmp_pd(_mm256_mul_pd(squared, _mm256_set1_pd(1e8 / kCertainly)),
                                  _mm256_mul_pd(beyond, beyond), _CMP_LT_OQ);
    if (kMasked) maybe = _mm256_and_pd(maybe, Widened(mask));
    if (_mm256_movemask_pd(maybe) == 0) return;
    const __m256d dist = _mm256_sqrt_pd(squared);
    const __m256d relative = _mm256_div_pd(_mm256_mul_pd(dist, _mm256_set1_pd(10000.0)), k.radius);
    const __m256d wins = _mm256_and_pd(maybe, _mm256_cmp_pd(relative, bound, _CMP_LT_OQ));
    if (_mm256_movemask_pd(wins) == 0) return;
    StoreWinners(row, x, wins, relative, dist, ox, k.offsetY, k.ordinal);
}

__attribute__((target("avx2"))) void MeasureLanes(const RowDistances& row, int from, int to, int y, int endX,
                                                  int endY, int radius, int ordinal) {
    const double oy = double(endY) - y;
    const double r = radius;
    const double cap = std::numeric_limits<int>::max();
    // The row's offset is the same for every column.
    const EndLanes k{_mm256_set1_pd(r), _mm256_set1_pd(oy * oy), _mm256_set1_pd(endX), _mm256_setr_pd(0, 1, 2, 3),
                     _mm_set1_epi32(ordinal), _mm_set1_epi32(static_cast<int>(std::clamp(oy * 100.0, -cap, cap)))};
    // Eight columns at a time are first sifted in floats, with room for
    // their rounding: a column passed there cannot be taken.
    const __m256 across = _mm256_set1_ps(float(endX)), gap = _mm256_set1_ps(float(oy * oy));
    const __m256 reach = _mm256_set1_ps(float(r * r * 1e-8 * (1 + 2e-5)));
    const __m256 eight = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7), one = _mm256_set1_ps(1.0f);
    int x = from;
    for (; x + 7 <= to; x += 8) {
        const __m256 held = _mm256_add_ps(
            _mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.relative + x))), one);
        const __m256 ox = _mm256_sub_ps(across, _mm256_add_ps(_mm256_set1_ps(float(x)), eight));
        const __m256 squared = _mm256_add_ps(_mm256_mul_ps(ox, ox), gap);
        const int maybe = _mm256_movemask_ps(_mm256_cmp_ps(squared, _mm256_mul_ps(_mm256_mul_ps(held, held), reach), _CMP_LT_OQ));
        if (maybe & 0x0F) MeasureQuad<false>(row, k, x, __m128i{});
        if (maybe & 0xF0) MeasureQuad<false>(row, k, x + 4, __m128i{});
    }
    // The last one to seven columns in the same lanes, those beyond `to`
    // masked off.
    const int left = to - x + 1;
    if (left >= 4) {
        MeasureQuad<false>(row, k, x, __m128i{});
        x += 4;
    }
    if (x <= to) MeasureQuad<true>(row, k, x, FirstLanes(to - x + 1));
}

}  // namespace

bool RowDistanceLanesAvailable() { return kAvx2; }

void MeasureFromStretch(const RowDistances& row, const RowStretch& stretch, int from, int to) {
    if (from <= to) StretchLanes(row, stretch, from, to);
}

void MeasureFromEndPoint(const RowDistances& row, int from, int to, int y, int endX, int endY, int radius,
                         int ordinal) {
    if (radius > 0 && from <= to) MeasureLanes(row, from, to, y, endX, endY, radius, ordinal);
}

#else

bool RowDistanceLanesAvailable() { return false; }

void MeasureFromEndPoint(const RowDistances&, int, int, int, int, int, int, int) {}

void MeasureFromStretch(const RowDistances&, const RowStretch&, int, int) {}

#endif

}  // namespace canvora::act
