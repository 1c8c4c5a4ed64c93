// Cropping a whole picture to a rectangle.
#pragma once

#include "imaging/image.h"
#include "imaging/scale/image_rect.h"

// image becomes the part inside r (display rows, top-down). r must be a
// non-empty rectangle lying inside the picture; resetRect != 0 then sets r to
// (0, 0, new width, new height), otherwise r is left as given. Returns 1, or
// 0 without effect for a null or invalid image, a null, empty or outlying r,
// or a 1- or 4-bit picture. Keeps storage mode, palette and resolution;
// raises -1 when memory runs out, leaving the picture untouched.
int IMAGE_Trim(Image* image, ImageRect* r, int resetRect);
