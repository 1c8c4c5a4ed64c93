// Resizing of whole pictures and of rectangles into rectangles.
//
// Common rules of every function here:
// - Rectangles are ImageRect in pixels of the image they refer to, rows in
//   storage order (row 0 = bottom row); null means the whole image. They are
//   clamped to their image first; a rectangle that is empty after the clamp
//   makes the call return 0 without drawing.
// - The caller owns all images; nothing is allocated that outlives the call
//   (the source's block buffer, when used, is freed before returning).
// - Results: 1 when drawn, 0 when refused (an invalid image, unequal depths,
//   a depth other than 8 or 24 bits where a kernel is needed, an empty
//   rectangle, or an image scaled onto itself in memory modes 2 and 3, where
//   its row pointers would invalidate each other).
// - Only pixels inside both rectangles are read or written; neighbours the
//   interpolating kernels need outside the picture follow the border mode
//   (BOUND_CLAMP, BOUND_MIRROR, BOUND_WRAP of imaging/block/block_border.h).
// - Arithmetic is integer: fractions in 1/256, every division truncating
//   toward zero.
// - In memory mode 1 large pictures are worked in bands of rows on helper
//   threads (not when an image is its own source); the bytes are the same
//   as on one thread. The images still belong to the calling thread.
#pragma once

#include "imaging/block/block_border.h"
#include "imaging/scale/image_rect.h"

class Image;

// Flag word of IMAGE_Scale: the first three choose the enlarging kernel, the
// last two the reducing one. The system passes 0x12 nearly everywhere.
enum ImageScaleFlags {
    IMAGE_SCALE_BILINEAR = 0x1,
    IMAGE_SCALE_BICUBIC = 0x2,
    IMAGE_SCALE_BEZIER = 0x4,
    IMAGE_SCALE_AVERAGE = 0x8,
    IMAGE_SCALE_MASKED = 0x10,
};

// in null: the whole image (all zero when image is null too). Otherwise in,
// with left and top raised to 0 and right and bottom lowered to the image's
// width and height. It does not make left < right.
void ClampRect(const Image* image, const ImageRect* in, ImageRect* out);

// Resamples srcRect of src into dstRect of dst (both images valid, equal
// depth). Equal sizes copy. Enlarging in either direction: the first of
// BILINEAR, BICUBIC, BEZIER set in flags; otherwise AVERAGE, else MASKED;
// nearest neighbour when the chosen group has no flag. borderMode is the
// block-buffer border of the enlarging kernels.
[[nodiscard]] int IMAGE_Scale(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect, int flags,
                int borderMode);

// Copies min(widths) x min(heights) pixels from srcRect (its top-left corner
// first) to dstRect. Any depth of whole-byte pixels; equal depths required.
[[nodiscard]] int IMAGE_CopyRect(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect);

// Interpolating kernels (usually for enlarging; they also reduce): destination
// pixel (j, i) samples source position (j x sW / dW, i x sH / dH) with no
// half-pixel offset. 8- and 24-bit images.
// Bilinear: 2 x 2 neighbours, horizontal then vertical weighting.
[[nodiscard]] int IMAGE_ScaleBilinear(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect,
                        int borderMode);
// Bicubic: 4 x 4 cubic convolution (a = -1), results clamped to 0..255.
[[nodiscard]] int IMAGE_ScaleBicubic(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect,
                       int borderMode);
// Bezier: 4 x 4 smoothing cubic (weights all positive; smooths even at
// whole-pixel positions).
[[nodiscard]] int IMAGE_ScaleBezier(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect,
                      int borderMode);

// Nearest neighbour both ways, sampling the middle of each source step.
[[nodiscard]] int IMAGE_ScaleNearest(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect);

// Area average for reducing: each destination pixel is the truncated mean of
// the whole source cells it covers (a cell that holds none, when enlarging,
// copies its first pixel). 8- and 24-bit images.
[[nodiscard]] int IMAGE_ScaleAverage(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect);

// Supersampled area weighting for reducing: every source pixel weighs by the
// part of the destination cell it covers, in sub-cells of 1/a pixel (a from
// IMAGE_SupersampleFactor). Masks are optional 8-bit images of the same size
// as their colour image (a mask that is not is refused). 8-bit images ignore
// the masks. 24-bit: without masks the cell mean is written; with a source
// mask the reduced source is laid over the destination with its mean mask as
// opacity; with both masks the destination mask also takes the maximum of
// both and the colour weight follows it.
[[nodiscard]] int IMAGE_ScaleMasked(Image* dst, Image* dstMask, Image* src, Image* srcMask, const ImageRect* dstRect,
                      const ImageRect* srcRect);
