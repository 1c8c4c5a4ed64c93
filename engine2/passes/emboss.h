// The emboss relief: every pixel's lightness moves away from that of its
// diagonal neighbour one column left and one stored row up, through a
// contrast table indexed by the difference, so edges catch a light from one
// side and a shadow from the other, like thick paint seen in a raking light.
// Hue and saturation stay (the pixel goes through HLS and back only when the
// two lightnesses differ). Works in place; the rows are taken in increasing
// order, so a pixel is always compared with its neighbour's own colour. The
// last stored row and the first column stay as they are.
#pragma once

#include "engine2/passes/pass_support.h"
#include "imaging/image.h"

namespace canvora::engine2 {

// Embosses a 24-bit canvas in place. Reads the cancel word (null: none)
// after every row and stops there. 1 when every row was done; 0 when
// refused (not a 24-bit picture) or stopped.
int EmbossCanvas(Image* canvas, const LevelTable& contrast, const int* cancel);

}  // namespace canvora::engine2
