// Row access that act adds to the image library: a view of a range of stored
// rows, and the block buffer's centre row written back into the picture.
#pragma once

#include <cstdint>

#include "imaging/image.h"

namespace canvora::act {

// A view of stored rows first..last, each end clamped to the picture. The
// image's view state is left as it was. Null for an image without pixels, for
// a reversed pair (first > last) and for a range with no row in the picture:
// clamping those would map fewer rows than the caller goes on to read. Raises
// -1 when the store refuses the view.
std::uint8_t* MapRows(Image& image, int first, int last);

// Copies the block buffer's centre row (its pixels from BlockOrigin) into
// stored row y, after a neighbourhood filter rewrote it in the buffer.
// Nothing without a block buffer or for a row outside the picture.
void PutBlockRow(Image& image, int y);

}  // namespace canvora::act
