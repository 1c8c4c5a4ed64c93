/*
 * Measures how far the columns of a row lie from an end point, relative to its radius (10000 is
 * the radius itself), and overwrites a column's held distance, offsets and owner where the new one
 * wins. With GCC or Clang on x86-64, four columns are measured at a time and the rest singly by
 * the same arithmetic, so a column's result does not depend on where the run starts. Elsewhere the
 * measuring function does nothing. Callers must ask EndPointLanesAvailable first and measure by
 * other means when it says no.
 */
#include "act/render/end_point_distance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CANVORA_END_POINT_LANES 1
#endif

namespace canvora::act {

#if defined(CANVORA_END_POINT_LANES)

namespace {

const bool kAvx2 = __builtin_cpu_supports("avx2");

// One column, in the same arithmetic as the lanes.
void MeasureColumn(const RowDistances& row, int x, double oy, int endX, double radius, int ordinal) {
    const int held = row.relative[x];
    // On equal whole distances the lower ordinal wins, whatever order they are measured in. With
    // 5000 held by owner 7, ordinal 3 gets the bound 5001, so 5000.6 replaces it; ordinal 9 must
    // come below 5000. An empty column gets no such allowance.
    const double bound = held + (held < kNoDistance && ordinal < row.owner[x] ? 1.0 : 0.0);
    const double ox = double(endX) - x;
    const double squared = ox * ox + oy * oy;
    const double beyond = bound * radius;
    // This is the relative distance test squared, with 1e8 as 10000 squared, to spare most losing
    // columns the root and division. Those that pass are still decided by the exact comparison
    // below.
    if (!(squared * (1e8 / kCertainly) < beyond * beyond)) return;
    const double dist = std::sqrt(squared);
    const double relative = dist * 10000.0 / radius;
    if (!(relative < bound)) return;
    // Converting a double beyond int's range is undefined, so the products are capped first;
    // relative needs no cap, being below a bound taken from an int.
    const double cap = std::numeric_limits<int>::max();
    row.relative[x] = static_cast<int>(relative);
    row.distance[x] = static_cast<int>(std::min(dist * 100.0, cap));
    row.offsetX[x] = static_cast<int>(std::clamp(ox * 100.0, -cap, cap));
    row.offsetY[x] = static_cast<int>(std::clamp(oy * 100.0, -cap, cap));
    row.owner[x] = ordinal;
    // A value just under the next whole number, such as 4999.9999999, might have truncated
    // differently with other rounding, so its column is listed as doubtful. The test needs the new
    // row.relative, stored above.
    if (!(relative <= (row.relative[x] + 1.0) * kSureBelowNext)) row.doubtful->push_back(x);
}

// The attribute enables AVX2 for this function alone, so the rest of the file still runs on
// processors without it.
__attribute__((target("avx2"))) void MeasureLanes(const RowDistances& row, int from, int to, int y, int endX,
                                                  int endY, int radius, int ordinal) {
    const double oy = double(endY) - y;
    const double r = radius;
    const __m256d radiusLanes = _mm256_set1_pd(r), oyLanes = _mm256_set1_pd(oy);
    const __m256d oySquared = _mm256_mul_pd(oyLanes, oyLanes);
    const __m256d filter = _mm256_set1_pd(1e8 / kCertainly), none = _mm256_set1_pd(kNoDistance);
    const __m256d one = _mm256_set1_pd(1.0), hundred = _mm256_set1_pd(100.0), tenThousand = _mm256_set1_pd(10000.0);
    const __m256d cap = _mm256_set1_pd(std::numeric_limits<int>::max());
    const __m256d floor = _mm256_set1_pd(-double(std::numeric_limits<int>::max()));
    const __m256d sure = _mm256_set1_pd(kSureBelowNext);
    const __m128i ordinalLanes = _mm_set1_epi32(ordinal);
    // Comparison masks are 64 bits a lane, but the stores need 32: taking every other half packs
    // four masks into 128 bits.
    const __m256i halves = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    // The row's offset is the same for every column.
    const __m128i offsetY =
        _mm_set1_epi32(static_cast<int>(std::max(std::min(oy * 100.0, double(std::numeric_limits<int>::max())),
                                                 -double(std::numeric_limits<int>::max()))));
    const __m256d end = _mm256_set1_pd(endX), steps = _mm256_setr_pd(0, 1, 2, 3);
    int x = from;
    // The end column is inclusive. For columns 0 to 9 the lanes take 0 to 3 and 4 to 7, and the
    // single-column loop takes 8 and 9.
    for (; x + 3 <= to; x += 4) {
        const __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.relative + x));
        const __m256d heldLanes = _mm256_cvtepi32_pd(held);
        const __m128i owner = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.owner + x));
        // The 32-bit comparison is sign-extended so that each result fills a whole double lane and
        // can serve as its mask.
        const __m256d earlier = _mm256_castsi256_pd(_mm256_cvtepi32_epi64(_mm_cmpgt_epi32(owner, ordinalLanes)));
        const __m256d tie = _mm256_and_pd(earlier, _mm256_cmp_pd(heldLanes, none, _CMP_LT_OQ));
        const __m256d bound = _mm256_add_pd(heldLanes, _mm256_and_pd(tie, one));
        const __m256d ox = _mm256_sub_pd(end, _mm256_add_pd(_mm256_set1_pd(x), steps));
        const __m256d squared = _mm256_add_pd(_mm256_mul_pd(ox, ox), oySquared);
        const __m256d beyond = _mm256_mul_pd(bound, radiusLanes);
        const __m256d maybe =
            _mm256_cmp_pd(_mm256_mul_pd(squared, filter), _mm256_mul_pd(beyond, beyond), _CMP_LT_OQ);
        if (_mm256_movemask_pd(maybe) == 0) continue;
        const __m256d dist = _mm256_sqrt_pd(squared);
        const __m256d relative = _mm256_div_pd(_mm256_mul_pd(dist, tenThousand), radiusLanes);
        // Lanes the filter rejected stay out even if the division would admit them, as in
        // MeasureColumn, which returns there.
        const __m256d wins = _mm256_and_pd(maybe, _mm256_cmp_pd(relative, bound, _CMP_LT_OQ));
        if (_mm256_movemask_pd(wins) == 0) continue;
        const __m128i pick =
            _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(wins), halves));
        const __m128i whole = _mm256_cvttpd_epi32(relative);
        // Masked stores leave the losing lanes' values as they were.
        _mm_maskstore_epi32(row.relative + x, pick, whole);
        _mm_maskstore_epi32(row.distance + x, pick, _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_mul_pd(dist, hundred), cap)));
        _mm_maskstore_epi32(row.offsetX + x, pick,
                            _mm256_cvttpd_epi32(_mm256_max_pd(_mm256_min_pd(_mm256_mul_pd(ox, hundred), cap), floor)));
        _mm_maskstore_epi32(row.offsetY + x, pick, offsetY);
        _mm_maskstore_epi32(row.owner + x, pick, ordinalLanes);
        const __m256d next = _mm256_mul_pd(_mm256_add_pd(_mm256_cvtepi32_pd(whole), one), sure);
        const int unsure = _mm256_movemask_pd(_mm256_and_pd(wins, _mm256_cmp_pd(relative, next, _CMP_GT_OQ)));
        for (int lane = 0; lane < 4; ++lane)
            if (unsure & (1 << lane)) row.doubtful->push_back(x + lane);
    }
    for (; x <= to; ++x) MeasureColumn(row, x, oy, endX, r, ordinal);
}

}  // namespace

bool EndPointLanesAvailable() { return kAvx2; }

void MeasureFromEndPoint(const RowDistances& row, int from, int to, int y, int endX, int endY, int radius,
                         int ordinal) {
    // A radius of zero or less would spoil the division, and an empty run has nothing to measure.
    // The processor is not checked here.
    if (radius > 0 && from <= to) MeasureLanes(row, from, to, y, endX, endY, radius, ordinal);
}

#else

bool EndPointLanesAvailable() { return false; }

void MeasureFromEndPoint(const RowDistances&, int, int, int, int, int, int, int) {}

#endif

}  // namespace canvora::act
