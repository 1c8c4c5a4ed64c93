// Resampling a whole picture to a new size, with the caller's selection
// carried along.
#pragma once

#include "imaging/image.h"
#include "imaging/scale/image_rect.h"

// Resamples image to width x height with IMAGE_Scale (flags and mode passed
// on). selection (display rows, top-down; may be null): when it is as large
// as the old picture, wherever it lies, it becomes the whole new picture;
// otherwise each coordinate is scaled by new / old size, truncating.
// Returns IMAGE_Scale's result; 0 without effect for a null or invalid image,
// a width or height below 1, the current size, or a depth IMAGE_Scale
// refuses. Keeps storage mode, palette and resolution; raises -1 when memory
// runs out, leaving the picture untouched.
int IMAGE_Resize(Image* image, int width, int height, ImageRect* selection, int flags, int mode);
