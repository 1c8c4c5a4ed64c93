// How the caller's selection (display rows, top-down, right and bottom
// exclusive) follows a whole-image operation. Arithmetic is 64-bit and the
// results are saturated to the int range, so any selection can be carried.
#pragma once

#include "imaging/scale/image_rect.h"

namespace canvora::imaging {

// The selection after IMAGE_Rotate type 0..4 of a width x height picture.
ImageRect RotatedSelection(const ImageRect& s, int type, int width, int height);

// The selection after resizing from oldWidth x oldHeight to width x height:
// the whole new picture when it was as large as the old one (wherever it
// lay), else every coordinate scaled by new / old, truncating.
ImageRect ResizedSelection(const ImageRect& s, int oldWidth, int oldHeight, int width, int height);

}  // namespace canvora::imaging
