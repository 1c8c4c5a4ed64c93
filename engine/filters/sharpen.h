// The unsharp step both engines sharpen with: each byte moves away from the
// mean of its eight neighbours.
#pragma once

#include "imaging/scale/image_rect.h"

class Image;

namespace canvora::engine {

// c + ((c - mean of the 8 neighbours) >> (8 - strength)), the shift kept in
// 0..7 and arithmetic, clamped to 0..255 per channel, written for the pixels
// of rect (null: the whole image; rows in storage order, clamped to dst).
// Neighbours outside the picture repeat its edge. dst and src are 24-bit
// images of equal size and may be the same image. 1 when done, 0 when refused.
[[nodiscard]] int IMAGE_Sharpen(Image* dst, Image* src, int strength, const ImageRect* rect);

}  // namespace canvora::engine
