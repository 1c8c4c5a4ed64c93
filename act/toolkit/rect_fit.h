// Fitting a rectangle of a given aspect into another (a picture into a
// button or a frame) or around it. Sides are computed in 64 bits.
#pragma once

#include "imaging/scale/image_rect.h"

namespace canvora::act {

// Shrinks rect to the largest centred rectangle of aspect width : height
// inside it (each side at least 1). Nothing when rect or the aspect has a
// side of 0 or less.
void FitRectAspect(ImageRect& rect, int width, int height);
// Grows rect to the smallest centred rectangle of aspect width : height that
// covers it (it may reach beyond rect). The same guards.
void FitRectCover(ImageRect& rect, int width, int height);

}  // namespace canvora::act
