// Cutting a piece out of a 24-bit picture (the dialogs cut their backgrounds
// from the scene this way).
#pragma once

#include "imaging/image.h"
#include "imaging/scale/image_rect.h"

namespace canvora::host {

// Copies rect of source, given top-down (row 0 at the top of the picture),
// into destination, whose size is the rectangle's: destination pixel (x, y)
// gets source pixel (rect.left + x, rect.top + y). Only what lies inside both
// pictures is copied; the rest of destination stays as it was. Both must be
// valid 24-bit pictures. Returns the number of rows copied.
int CopyImageRect(const Image& source, Image& destination, ImageRect rect);

}  // namespace canvora::host
