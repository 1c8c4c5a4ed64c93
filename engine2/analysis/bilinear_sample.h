// Bilinear reading of an 8-bit channel at positions in 1/256 pixel, as the
// analysis samples its maps: a position at or past the last column (row)
// uses the last two with fraction 256, and each step truncates toward zero.
#pragma once

#include <cstdint>

#include "engine2/analysis/image_plane.h"

namespace canvora::engine2 {

struct BilinearCell {
    int index;     // first of the two cells
    int fraction;  // 0..256 toward the second
};

inline BilinearCell CellOf(std::int64_t position, int size) {
    if (size < 2 || position < 0) return {0, 0};
    const std::int64_t cell = position >> 8;
    if (cell >= size - 1) return {size - 2, 256};
    return {static_cast<int>(cell), static_cast<int>(position & 255)};
}

// Channel `channel` of the plane at (fx, fy), both in 1/256 pixel.
inline int SampleBilinear(const ImagePlane& plane, std::int64_t fx, std::int64_t fy, int channel = 0) {
    const BilinearCell cx = CellOf(fx, plane.width), cy = CellOf(fy, plane.height);
    const int bpp = plane.bytesPerPixel;
    const int x1 = plane.width > 1 ? cx.index + 1 : cx.index;
    const int y1 = plane.height > 1 ? cy.index + 1 : cy.index;
    const std::uint8_t* r0 = plane.Row(cy.index);
    const std::uint8_t* r1 = plane.Row(y1);
    auto along = [&](const std::uint8_t* row) {
        const int a = row[cx.index * bpp + channel], b = row[x1 * bpp + channel];
        return a + (b - a) * cx.fraction / 256;
    };
    const int top = along(r0), bottom = along(r1);
    return top + (bottom - top) * cy.fraction / 256;
}

}  // namespace canvora::engine2
