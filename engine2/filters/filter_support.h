// Small helpers the painter-side filters share.
#pragma once

#include "imaging/image.h"
#include "imaging/scale/image_rect.h"
#include "imaging/scale/image_scale.h"

namespace canvora::engine2::filters {

// Frees an image's block buffer when the filter ends, also on a failure.
class BlockBufferScope {
public:
    explicit BlockBufferScope(Image& image) : image_(image) {}
    ~BlockBufferScope() { image_.FreeBlock(); }
    BlockBufferScope(const BlockBufferScope&) = delete;
    BlockBufferScope& operator=(const BlockBufferScope&) = delete;

private:
    Image& image_;
};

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
