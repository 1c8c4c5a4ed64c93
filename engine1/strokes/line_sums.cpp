/*
 * Fills a ring of rows with running sums, which Line later subtracts in pairs. BuildTo chooses the
 * build with or without the focus test, and BuildRows resumes at built_, so an end at or below it
 * changes nothing. As the ring wraps, new rows overwrite the oldest.
 */
#include "engine1/strokes/line_sums.h"

#include <algorithm>
#include <bit>

namespace canvora::engine1 {

LineSums::LineSums(const engine::ImagePlane& source, const engine::ImagePlane& focus, bool rowLines, int bandRows,
                   int minFocus, int maxFocus)
    : source_(source),
      focus_(focus),
      rowLines_(rowLines),
      band_(static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(1, bandRows))))),
      stride_(static_cast<std::size_t>(source.width) + (rowLines ? 1 : 0)),
      minFocus_(minFocus),
      maxFocus_(maxFocus),
      entries_(static_cast<std::size_t>(band_) * stride_) {}

void LineSums::BuildTo(int end) {
    end = std::min(end, source_.height);
    // A byte cannot lie outside 0..255, so this range skips the test per pixel.
    if (minFocus_ <= 0 && maxFocus_ >= 255)
        BuildRows<false>(end);
    else
        BuildRows<true>(end);
}

template <bool kRanged>
void LineSums::BuildRows(int end) {
    const int width = source_.width;
    if (rowLines_) {
        // Each row's entries from its left end.
        for (; built_ < end; ++built_) {
            Entry* to = Slot(built_);
            const std::uint8_t* p = source_.Row(built_);
            const std::uint8_t* f = focus_.Row(built_);
            Entry sum{};
            to[0] = sum;
            for (int x = 0; x < width; ++x) {
                const Entry e = Packed<kRanged>(p + 3 * x, f[x]);
                sum.colours += e.colours;
                sum.rest += e.rest;
                to[x + 1] = sum;
            }
        }
        return;
    }
    // Entry 0 is all zero (as made); entry r + 1 adds row r to entry r.
    for (; built_ < end; ++built_) {
        const Entry* from = Slot(built_);
        // Slot wraps at the band's size: in a band of 8, entry 8 takes the place of entry 0. The
        // sums carry on across the wrap, since each entry builds on the one before it.
        Entry* to = Slot(built_ + 1);
        const std::uint8_t* p = source_.Row(built_);
        const std::uint8_t* f = focus_.Row(built_);
        for (int x = 0; x < width; ++x) {
            const Entry e = Packed<kRanged>(p + 3 * x, f[x]);
            to[x] = {from[x].colours + e.colours, from[x].rest + e.rest};
        }
    }
}

}  // namespace canvora::engine1
