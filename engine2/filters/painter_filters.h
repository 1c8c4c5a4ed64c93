// Image filters only the painting engine uses: a 3 x 3 blur, an
// edge-preserving smoothing, a sharpening, and two gradations that replace
// the picture (or only its hue) by a smooth curve through the means of large
// blocks.
//
// Common rules:
// - Images are used in storage mode 1; rectangles count rows in storage order
//   and are clamped to the destination (null = whole image).
// - Destination and source may be the same image: neighbourhoods are read
//   through the source's block buffer (clamp border), which holds rows as
//   they were before the filter wrote them.
// - Results: 1 when done, 0 when refused (null or invalid images, unsupported
//   depths, unequal sizes); a refused call changes nothing.
// - Arithmetic is integer, every division truncating toward zero.
#pragma once

#include <cstdint>

#include "engine/filters/sharpen.h"
#include "imaging/scale/image_rect.h"

class Image;

namespace canvora::engine2 {

// passes rounds of (4 side neighbours x 100 + 4 diagonal neighbours x 78) / 712
// per byte (per 16-bit value for 16-bit images); the pixel itself weighs 0.
// 8-, 16- and 24-bit images; passes of at least 1.
[[nodiscard]] int IMAGE_Blur(Image* image, int passes, const ImageRect* rect);

// Each pixel takes the channel means of the calmest of four one-sided
// neighbourhoods of eight pixels (the least spread wins; earlier shapes win
// ties), so edges stay sharp. 24-bit images of equal size.
[[nodiscard]] int IMAGE_SmoothEdgePreserving(Image* dst, Image* src, const ImageRect* rect);

// Each pixel of rect (null: the whole image; clamped to it) goes to hue,
// chroma and mid lightness (HCM), each through its table when one is given
// (null: kept), and back. 24-bit images only; 0 for any other, else 1.
[[nodiscard]] int IMAGE_ApplyHcm(Image* image, const std::uint8_t* lightness, const std::uint8_t* chroma,
                                 const std::uint8_t* hue, const ImageRect* rect);

// The sharpening both engines share.
using engine::IMAGE_Sharpen;

// Rows and then columns are replaced by a cubic curve through the means of
// blocks of count pixels (count kept in 2..256). Images of equal size and
// depth of 8 bits or more; a 16-bit image is treated byte by byte after a
// debug box. Raises -1 when the small work store cannot be had.
[[nodiscard]] int IMAGE_Gradate(Image* dst, Image* src, int count);

// As IMAGE_Gradate, but each pixel keeps its own chroma and mid lightness and
// takes only the hue of the smooth colour (HCM model). 24-bit images.
[[nodiscard]] int IMAGE_GradateHue(Image* dst, Image* src, int count);

}  // namespace canvora::engine2
