// Whole-image operations build their result beside the picture and only then
// take it, so a failure (out of memory) leaves the picture as it was.
#pragma once

#include "imaging/image.h"

namespace canvora::imaging {

// Creates result (constructed with picture's storage mode) as a black
// width x height image of picture's depth that keeps picture's palette and
// resolution; exchangeAxes swaps the horizontal and vertical resolution, for
// quarter turns. Raises -1 when the memory cannot be had, -2 for a size
// below 1.
void CreateBeside(Image& result, const Image& picture, int width, int height, bool exchangeAxes);

// Ends both access sequences and gives picture result's pixels and numbers.
void TakeResult(Image& picture, Image& result);

}  // namespace canvora::imaging
