/*
 * Works the tile edge out in floating point and snaps it to whole granules only at the end, so the
 * earlier factors lose nothing to rounding.
 */
#include "base/material_tile_size.h"

#include <algorithm>
#include <cmath>

namespace canvora::base {

int MaterialTileSize(const MaterialRow& row, int outputWidth, int outputHeight, int size, int scale) {
    if (row.scalePercent < 1) return 0;
    const int granularity = std::max(row.granularity, 1);
    const double base = size >= 1 ? size * 0.5 : std::min(outputWidth, outputHeight) * 0.1;
    double m = base * row.scalePercent * 0.01;
    if (size == 0) {
        // Scale 0 halves the edge and 100 doubles it; both formulas give 1 at 50.
        if (scale < 50)
            m = m / (1 + (50.0 - scale) * 0.02);
        else
            m = m * (1 + (scale - 50.0) * 0.02);
    }
    // Clamp in floating point: a huge size or Scale would overflow an int.
    m = std::clamp(m, 0.0, static_cast<double>(kMaxTileSize));
    const int tile = granularity * static_cast<int>(std::floor(m / granularity));
    return std::max(tile, 2 * granularity);
}

}  // namespace canvora::base
