// Quarter turns and mirror images of a whole picture, with the caller's
// selection carried along.
#pragma once

#include "imaging/image.h"
#include "imaging/scale/image_rect.h"

enum ImageRotation {
    IMAGE_ROTATE_ANTICLOCKWISE = 0,  // 90 degrees; width and height exchange
    IMAGE_ROTATE_CLOCKWISE = 1,      // 90 degrees; width and height exchange
    IMAGE_ROTATE_HALF = 2,           // 180 degrees
    IMAGE_FLIP_VERTICAL = 3,         // top to bottom
    IMAGE_FLIP_HORIZONTAL = 4,       // left to right
};

// Turns or mirrors image by type (ImageRotation). selection (display rows,
// top-down; may be null) is transformed alike, saturated to the int range.
// Returns 1, or 0 without effect for a null or invalid image, a type outside
// 0..4 or a 1- or 4-bit picture (its pixels are not whole bytes). The result
// keeps the picture's storage mode, palette and resolution; raises -1 when
// memory runs out, leaving the picture untouched.
int IMAGE_Rotate(Image* image, int type, ImageRect* selection = nullptr);
