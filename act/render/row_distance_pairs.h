// The edge distance of a subsample row's columns from a band two columns at
// a time, in SSE2 lanes (every x86-64 processor), where the four-column
// lanes of row_distance_lanes.h are not at hand or a part of a band is too
// short for them; each lane in the arithmetic of MeasureColumnFromStretch.
// Inline: the scan converter calls them for every part of every band of
// every subsample row.
#pragma once

#include <algorithm>
#include <limits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "act/render/row_distance_lanes.h"

namespace canvora::act {

#if defined(__SSE2__)

namespace pair_lanes {

// A stretch in both lanes of a vector, for two columns at a time.
struct PairLanes {
    explicit PairLanes(const RowStretch& s)
        : rowPart(_mm_set1_pd(s.rowPart)), dx(_mm_set1_pd(s.dx)), dy(_mm_set1_pd(s.dy)),
          inverse(_mm_set1_pd(s.inverse)), w0(_mm_set1_pd(s.w0)), step(_mm_set1_pd(s.radiusStep)),
          x0(_mm_set1_pd(s.x0)), y0(_mm_set1_pd(s.y0)), y(_mm_set1_pd(s.y)), ordinal(_mm_set1_epi32(s.ordinal)) {}

    __m128d rowPart, dx, dy, inverse, w0, step, x0, y0, y;
    __m128i ordinal;
};

// The relative distances columns x and x + 1 hold.
inline __m128d HeldPair(const RowDistances& row, int x) {
    return _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.relative + x)));
}

// What a band must come below to take each of two columns: what the column
// holds, or the next whole unit where the band is earlier than the holder.
inline __m128d BoundPair(const RowDistances& row, int x, __m128d held, __m128i ordinal) {
    const __m128i owner = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.owner + x));
    const __m128i earlier = _mm_cmpgt_epi32(owner, ordinal);
    const __m128d tie = _mm_and_pd(_mm_castsi128_pd(_mm_unpacklo_epi32(earlier, earlier)),
                                   _mm_cmplt_pd(held, _mm_set1_pd(kNoDistance)));
    return _mm_add_pd(held, _mm_and_pd(tie, _mm_set1_pd(1.0)));
}

// Columns x and x + 1, each lane in the same arithmetic as MeasureColumnFromStretch.
inline void MeasurePair(const RowDistances& row, const PairLanes& s, int x) {
    const __m128d zero = _mm_setzero_pd(), one = _mm_set1_pd(1.0);
    const __m128d column = _mm_set_pd(x + 1.0, x);
    __m128d t = _mm_mul_pd(_mm_add_pd(s.rowPart, _mm_mul_pd(column, s.dx)), s.inverse);
    t = _mm_min_pd(_mm_max_pd(t, zero), one);
    const __m128d radius = _mm_add_pd(s.w0, _mm_mul_pd(t, s.step));
    const __m128d ox = _mm_sub_pd(_mm_add_pd(s.x0, _mm_mul_pd(t, s.dx)), column);
    const __m128d oy = _mm_sub_pd(_mm_add_pd(s.y0, _mm_mul_pd(t, s.dy)), s.y);
    const __m128d squared = _mm_add_pd(_mm_mul_pd(ox, ox), _mm_mul_pd(oy, oy));
    const __m128d bound = BoundPair(row, x, HeldPair(row, x), s.ordinal);
    const __m128d beyond = _mm_mul_pd(bound, radius);
    const __m128d maybe = _mm_and_pd(_mm_cmplt_pd(_mm_mul_pd(squared, _mm_set1_pd(1e8 / kCertainly)),
                                                  _mm_mul_pd(beyond, beyond)),
                                     _mm_cmpgt_pd(radius, zero));
    if (_mm_movemask_pd(maybe) == 0) return;
    const __m128d dist = _mm_sqrt_pd(squared);
    const __m128d relative = _mm_div_pd(_mm_mul_pd(dist, _mm_set1_pd(10000.0)), radius);
    const __m128d wins = _mm_and_pd(maybe, _mm_cmplt_pd(relative, bound));
    if (_mm_movemask_pd(wins) == 0) return;
    // The lanes' masks as two 32-bit lanes, for the integer stores.
    const __m128i pick = _mm_shuffle_epi32(_mm_castpd_si128(wins), _MM_SHUFFLE(2, 0, 2, 0));
    auto store = [&](int* at, __m128i value) {
        const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at),
                         _mm_or_si128(_mm_and_si128(pick, value), _mm_andnot_si128(pick, old)));
    };
    const __m128d hundred = _mm_set1_pd(100.0);
    const __m128d cap = _mm_set1_pd(std::numeric_limits<int>::max());
    const __m128d floor = _mm_set1_pd(-double(std::numeric_limits<int>::max()));
    const __m128i whole = _mm_cvttpd_epi32(relative);
    store(row.relative + x, whole);
    store(row.distance + x, _mm_cvttpd_epi32(_mm_min_pd(_mm_mul_pd(dist, hundred), cap)));
    store(row.offsetX + x, _mm_cvttpd_epi32(_mm_max_pd(_mm_min_pd(_mm_mul_pd(ox, hundred), cap), floor)));
    store(row.offsetY + x, _mm_cvttpd_epi32(_mm_max_pd(_mm_min_pd(_mm_mul_pd(oy, hundred), cap), floor)));
    store(row.owner + x, s.ordinal);
    const __m128d next = _mm_mul_pd(_mm_add_pd(_mm_cvtepi32_pd(whole), one), _mm_set1_pd(kSureBelowNext));
    const int unsure = _mm_movemask_pd(_mm_and_pd(wins, _mm_cmpgt_pd(relative, next)));
    if (unsure & 1) row.doubtful->push_back(x);
    if (unsure & 2) row.doubtful->push_back(x + 1);
}

}  // namespace pair_lanes

// Columns from..to measured from the stretch two at a time; returns the
// first column left for MeasureColumnFromStretch (from itself without such
// lanes).
inline int MeasurePairsFromStretch(const RowDistances& row, const RowStretch& stretch, int from, int to) {
    if (to - from < 1) return from;  // no pair: the lanes are not worth filling
    const pair_lanes::PairLanes lanes(stretch);
    int x = from;
    for (; x + 1 <= to; x += 2) pair_lanes::MeasurePair(row, lanes, x);
    return x;
}

// Columns from..to whose nearest point of the stretch is its end (endX, endY)
// of radius endRadius, two at a time: a pair is measured from the stretch
// only where that end may come below what one of the two must. Returns as
// MeasurePairsFromStretch.
inline int MeasurePairsNearEnd(const RowDistances& row, const RowStretch& stretch, int from, int to, int endX,
                               int endY, int endRadius) {
    if (to - from < 1) return from;
    const double gap = double(endY) - stretch.y;
    const double scale = double(endRadius) * endRadius * 1e-8 * kCertainly;
    const pair_lanes::PairLanes lanes(stretch);
    const __m128d end = _mm_set1_pd(endX), lift = _mm_set1_pd(gap * gap), factor = _mm_set1_pd(scale);
    int x = from;
    for (; x + 1 <= to; x += 2) {
        const __m128d across = _mm_sub_pd(_mm_set_pd(x + 1.0, x), end);
        const __m128d bound = pair_lanes::BoundPair(row, x, pair_lanes::HeldPair(row, x), lanes.ordinal);
        const __m128d reach = _mm_mul_pd(_mm_mul_pd(bound, bound), factor);
        if (_mm_movemask_pd(_mm_cmplt_pd(_mm_add_pd(_mm_mul_pd(across, across), lift), reach)) != 0)
            pair_lanes::MeasurePair(row, lanes, x);
    }
    return x;
}

#else

inline int MeasurePairsFromStretch(const RowDistances&, const RowStretch&, int from, int) { return from; }

inline int MeasurePairsNearEnd(const RowDistances&, const RowStretch&, int from, int, int, int, int) {
    return from;
}

#endif

}  // namespace canvora::act
