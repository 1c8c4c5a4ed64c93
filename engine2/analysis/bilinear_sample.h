// Bilinear reading of an 8-bit channel at positions in 1/256 pixel, as the
// analysis samples its maps: a position at or past the last column (row)
// uses the last two with fraction 256, and each step truncates toward zero.
#pragma once

#include <cstdint>

#include "engine/planes/image_plane.h"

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

// Position in 1/256 pixel on a map of mapSize pixels for canvas coordinate v
// of a canvas of canvasSize pixels (the analysis maps cover the canvas).
inline std::int64_t MapPosition(int v, int mapSize, int canvasSize) {
    return std::int64_t{v} * mapSize * 256 / canvasSize;
}

// A column cell as byte offsets into a row: the first and second pixel (the
// same one in a plane one pixel wide) and the weight of the second.
struct BilinearColumn {
    std::int64_t first;
    std::int64_t second;
    int fraction;
};

inline BilinearColumn ColumnOf(const engine::ImagePlane& plane, BilinearCell cx) {
    const int x1 = plane.width > 1 ? cx.index + 1 : cx.index;
    return {std::int64_t{cx.index} * plane.bytesPerPixel, std::int64_t{x1} * plane.bytesPerPixel, cx.fraction};
}

// a + (b - a) x f / 256, truncating toward zero: one step of a bilinear read.
inline int Lerp256(int a, int b, int f) { return a + (b - a) * f / 256; }

// Channel `channel` of one row at column c.
inline int BlendColumn(const std::uint8_t* row, const BilinearColumn& c, int channel) {
    return Lerp256(row[c.first + channel], row[c.second + channel], c.fraction);
}

// Channel `channel` between rows r0 and r1 (weight fy of r1) at column c.
inline int BlendRows(const std::uint8_t* r0, const std::uint8_t* r1, const BilinearColumn& c, int fy, int channel) {
    return Lerp256(BlendColumn(r0, c, channel), BlendColumn(r1, c, channel), fy);
}

// The second row of a row cell (the same row in a plane one pixel high).
inline int SecondRow(const engine::ImagePlane& plane, BilinearCell cy) { return plane.height > 1 ? cy.index + 1 : cy.index; }

// Channel `channel` of the plane between the cells cx (columns) and cy (rows).
inline int SampleCells(const engine::ImagePlane& plane, BilinearCell cx, BilinearCell cy, int channel = 0) {
    return BlendRows(plane.Row(cy.index), plane.Row(SecondRow(plane, cy)), ColumnOf(plane, cx), cy.fraction,
                     channel);
}

// Channel `channel` of the plane at (fx, fy), both in 1/256 pixel.
inline int SampleBilinear(const engine::ImagePlane& plane, std::int64_t fx, std::int64_t fy, int channel = 0) {
    return SampleCells(plane, CellOf(fx, plane.width), CellOf(fy, plane.height), channel);
}

}  // namespace canvora::engine2
