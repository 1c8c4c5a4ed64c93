// Row access that act adds to the image library: a view of a range of stored
// rows, and the block buffer's centre row written back into the picture.
#pragma once

#include <cstdint>

#include "imaging/image.h"

namespace canvora::act {

// A view of stored rows first..last, each clamped to the picture (the caller
// passes first <= last; a reversed pair maps the one row first). The image's
// view state is left as it was. Null for an image without pixels; raises -1
// when the store refuses the view.
std::uint8_t* MapRows(Image& image, int first, int last);

// Copies the block buffer's centre row (its pixels from BlockOrigin) into
// stored row y, after a neighbourhood filter rewrote it in the buffer.
// Nothing without a block buffer or for a row outside the picture.
void PutBlockRow(Image& image, int y);

}  // namespace canvora::act
