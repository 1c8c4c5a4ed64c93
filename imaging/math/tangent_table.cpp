/*
 * Turns an offset into a direction by finding its angle within one eighth of a turn, then
 * reflecting that into place.
 */
#include "imaging/math/tangent_table.h"

#include <cmath>
#include <cstdlib>

namespace canvora::imaging {

TangentTable::TangentTable() {
    for (int i = 0; i < kEntries; ++i)
        entries_[i] = static_cast<int>(std::tan((i + 1) * 0.02454296875) * 10000);
}

int TangentTable::VectorAngle(int dx, int dy) const {
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    if (ax == 0 && ay == 0) return 0;
    const int high = ax > ay ? ax : ay;
    const int low = ax > ay ? ay : ax;
    // Offsets are small (cell or pixel distances); 64 bits keeps any caller safe.
    const long long ratio = static_cast<long long>(low) * 10000 / high;
    // d becomes the count of entries below the ratio, so angles round down; equal offsets give
    // 10000, above the last entry 9999, and keep 32.
    int d = kEntries;
    for (int i = 0; i < kEntries; ++i) {
        if (entries_[i] >= ratio) {
            d = i;
            break;
        }
    }
    // Each reflection needs the previous one's result: (-1, -1) goes 32, 96, 160.
    if (ax < ay) d = 64 - d;
    if (dx < 0) d = 128 - d;
    if (dy < 0) d = (256 - d) % 256;
    return d;
}

}  // namespace canvora::imaging
