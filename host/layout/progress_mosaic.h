// The picture the main dialog shows while the full painting runs: the
// finished preview as a mosaic whose cells halve in size every eighth of the
// way, one cell at 0 % and 256 per side at 100 %.
#pragma once

#include "imaging/image.h"

namespace canvora::host {

// The mosaic level of a percentage held to 0..100: 0 to 8.
int MosaicLevel(int percent);

// Fills mosaic (24-bit, the size of finished) with 2^level cells per side,
// each the mean colour of the same cell of finished. Cells are at least one
// pixel. Returns 1, or 0 (mosaic untouched) for pictures that do not match.
int BuildMosaic(const Image& finished, Image& mosaic, int level);

}  // namespace canvora::host
