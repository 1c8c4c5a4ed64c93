// Small helpers the painter-side filters share.
#pragma once

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/scale/image_rect.h"
#include "imaging/scale/image_scale.h"

namespace canvora::engine2::filters {

using imaging::ImageAccess;

inline bool IsValid(const Image* image) { return image && image->valid; }

// Two valid 24-bit images of the same size.
inline bool SameSize24(const Image* dst, const Image* src) {
    return IsValid(dst) && IsValid(src) && dst->bitsPerPixel == 24 && src->bitsPerPixel == 24 &&
           dst->width == src->width && dst->height == src->height;
}

// The rectangle clamped to image; false when nothing is left of it.
inline bool ClampToImage(const Image* image, const ImageRect* in, ImageRect& out) {
    ClampRect(image, in, &out);
    return !out.IsEmpty();
}

}  // namespace canvora::engine2::filters
