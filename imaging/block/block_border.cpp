/*
 * Maps a row or column outside the picture to one inside; rows reflect or wrap once and are then
 * clamped, while mirrored or wrapped columns repeat periodically.
 */
#include "imaging/block/block_border.h"

#include <algorithm>

namespace {
std::int64_t PositiveModulo(std::int64_t x, std::int64_t m) {
    const std::int64_t r = x % m;
    return r < 0 ? r + m : r;
}
}  // namespace

int BlockSourceRow(std::int64_t b, int height, int mode) {
    if (height <= 0) return 0;
    const std::int64_t h = height;
    if (mode == BOUND_MIRROR) {
        if (b < 0) b = -b;
        else if (b >= h) b = 2 * h - b - 1;
    } else if (mode == BOUND_WRAP) {
        if (b < 0) b += h;
        else if (b >= h) b -= h;
    }
    // One reflection can still land outside: at height 3, row -5 becomes 5 and is clamped to 2.
    return static_cast<int>(std::clamp<std::int64_t>(b, 0, h - 1));
}

int BlockSourceColumn(std::int64_t x, int width, int mode) {
    if (width <= 0) return 0;
    const std::int64_t w = width;
    if (mode == BOUND_MIRROR) {
        // Width 4 has period 8: x -1 gives m 7 and column 0.
        const std::int64_t m = PositiveModulo(x, 2 * w);
        return static_cast<int>(m < w ? m : 2 * w - 1 - m);
    }
    if (mode == BOUND_WRAP) return static_cast<int>(PositiveModulo(x, w));
    return static_cast<int>(std::clamp<std::int64_t>(x, 0, w - 1));
}
