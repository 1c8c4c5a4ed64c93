// The sizes and rectangles of a painting: the analysis copy a skill-2 module
// analyses instead of the picture, and the selection as the painted block.
#pragma once

#include "imaging/scale/image_rect.h"
#include "launcher/core/image_limits.h"

namespace canvora::launcher {

// The analysis copy of a width x height picture: the longer side 400, the
// shorter one in proportion (truncated) but at least 8; a square gives
// 400 x 400. Products in 64 bits.
PictureSize AnalysisCopySize(int width, int height);

// A selection (rows top-down, right and bottom exclusive) of a picture
// height rows high as the block's rectangle, rows in storage order.
ImageRect StoredRowsRect(const ImageRect& selection, int height);

}  // namespace canvora::launcher
