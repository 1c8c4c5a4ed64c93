// How large a material's height tile is for an output.
#pragma once

#include "base/material_table.h"

namespace canvora::base {

// Tiles never grow beyond this edge: skill-1 modules pass a dpi as size, which
// nothing else bounds. A multiple of every granularity of the table.
inline constexpr int kMaxTileSize = 4000;

// Tile edge for the row on an output of outputWidth x outputHeight: half of
// size when size >= 1, else a tenth of the shorter output side, times the
// row's scale percent; with size 0 the user's Scale (0..100, 50 neutral)
// shrinks or enlarges it. Rounded down to the granularity, at least two
// granules and at most kMaxTileSize. 0 when the row's scale percent is below 1.
int MaterialTileSize(const MaterialRow& row, int outputWidth, int outputHeight, int size, int scale);

}  // namespace canvora::base
