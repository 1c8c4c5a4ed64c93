// Entry points of the resizing functions: checks, clamping and the choice of
// kernel. The kernels live in one file per family.
#include "imaging/scale/image_scale.h"

#include <algorithm>
#include <cstring>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/scale/scale_kernels.h"

// Checks a resize request, cuts its rectangles to their images and hands it to the kernel for the
// method and pixel depth. PrepareScale is the common gate: it refuses unsuitable image pairs and
// fills d and s through ClampRect, and nothing is drawn unless it returns true. IMAGE_Scale
// chooses a method and calls that method's public function, which prepares again; this changes
// nothing, as clamping a clamped rectangle leaves it as it is. Only IMAGE_CopyRect moves pixels
// itself.
void ClampRect(const Image* image, const ImageRect* in, ImageRect* out) {
    if (!out) return;
    if (!in) {
        *out = image ? ImageRect{0, 0, image->width, image->height} : ImageRect{0, 0, 0, 0};
        return;
    }
    *out = *in;
    if (!image) return;
    out->left = std::max(out->left, 0);
    out->top = std::max(out->top, 0);
    out->right = std::min(out->right, image->width);
    out->bottom = std::min(out->bottom, image->height);
}

// d and s are set only once the image checks have passed, so callers must not read them after
// false.
bool PrepareScale(const Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect,
                  ImageRect& d, ImageRect& s) {
    if (!dst || !src || !dst->valid || !src->valid) return false;
    // Below 8 bits several pixels share a byte, and rows here are addressed in whole bytes.
    if (dst->bitsPerPixel != src->bitsPerPixel || dst->bitsPerPixel < 8) return false;
    // Outside mode 1 a second row of the same image unmaps the first.
    if (dst == src && dst->storageMode != VMEM_VIRTUAL) return false;
    // Each rectangle is cut on its own, before any ratio is taken. A target of -10 to 90 becomes 0
    // to 90 while the source keeps its full width, so the scale changes instead of the picture
    // being cropped.
    ClampRect(dst, dstRect, &d);
    ClampRect(src, srcRect, &s);
    // A rectangle wholly outside its image ends up reversed: 150 to 180 on a width of 100 becomes
    // 150 to 100, which IsEmpty catches.
    return !d.IsEmpty() && !s.IsEmpty();
}

int IMAGE_CopyRect(Image* dst, const Image* source, const ImageRect* dstRect, const ImageRect* srcRect) {
    ImageRect d, s;
    if (!PrepareScale(dst, source, dstRect, srcRect, d, s)) return 0;
    const canvora::imaging::ImageAccess from(source);
    const canvora::imaging::ImageAccess to(dst);
    const int rows = std::min(d.Height(), s.Height());
    const std::size_t bytes = std::size_t(std::min(d.Width(), s.Width())) * std::size_t(source->bytesPerPixel);
    // Within one picture, copy upward rows from the top so that no source row
    // is overwritten before it is read.
    const bool fromTop = dst == source && d.top > s.top;
    for (int n = 0; n < rows; ++n) {
        // Moving rows 0..9 to 2..11 starts with row 9; starting with row 0 would overwrite row 2
        // before it was read.
        const int i = fromTop ? rows - 1 - n : n;
        const std::uint8_t* row = from.Row(s.top + i, s.left);
        // memmove, because with equal tops in one picture the source and target parts of a row may
        // overlap.
        std::memmove(to.Row(d.top + i, d.left), row, bytes);
    }
    return 1;
}

namespace {

// The kernels take the source writable because they borrow its block buffer;
// they never change its pixels.
Image* Borrowed(const Image* src) { return const_cast<Image*>(src); }

using Kernel = int (*)(Image*, Image*, const ImageRect&, const ImageRect&);
using BorderKernel = int (*)(Image*, Image*, const ImageRect&, const ImageRect&, int);

int RunKernel(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect, Kernel eight,
              Kernel twentyFour) {
    ImageRect d, s;
    if (!PrepareScale(dst, src, dstRect, srcRect, d, s)) return 0;
    Image* source = Borrowed(src);
    // The source depth decides for both images, as PrepareScale has made sure they are equal.
    // Depths such as 16 or 32 bits pass that check but have no kernel, so they end in 0.
    if (src->bitsPerPixel == 8) return eight(dst, source, d, s);
    if (src->bitsPerPixel == 24) return twentyFour(dst, source, d, s);
    return 0;
}

// The same steps for kernels that read neighbours past the picture's edge and so need a border
// mode.
int RunKernel(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect,
              BorderKernel eight, BorderKernel twentyFour, int borderMode) {
    ImageRect d, s;
    if (!PrepareScale(dst, src, dstRect, srcRect, d, s)) return 0;
    Image* source = Borrowed(src);
    if (src->bitsPerPixel == 8) return eight(dst, source, d, s, borderMode);
    if (src->bitsPerPixel == 24) return twentyFour(dst, source, d, s, borderMode);
    return 0;
}

// Reads mask directly, so callers test for null first. Sizes must match because the colour image's
// rectangle is used on the mask as well.
bool MaskFits(const Image* mask, const Image* colour) {
    return mask->valid && mask->bitsPerPixel == 8 && mask->width == colour->width &&
           mask->height == colour->height;
}

}  // namespace

int IMAGE_ScaleBilinear(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect,
                        int borderMode) {
    return RunKernel(dst, src, dstRect, srcRect, IMAGE_ScaleBilinear8, IMAGE_ScaleBilinear24, borderMode);
}

int IMAGE_ScaleBicubic(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect,
                       int borderMode) {
    return RunKernel(dst, src, dstRect, srcRect, IMAGE_ScaleBicubic8, IMAGE_ScaleBicubic24, borderMode);
}

int IMAGE_ScaleBezier(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect,
                      int borderMode) {
    return RunKernel(dst, src, dstRect, srcRect, IMAGE_ScaleBezier8, IMAGE_ScaleBezier24, borderMode);
}

int IMAGE_ScaleNearest(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect) {
    return RunKernel(dst, src, dstRect, srcRect, IMAGE_ScaleNearest8, IMAGE_ScaleNearest24);
}

int IMAGE_ScaleAverage(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect) {
    return RunKernel(dst, src, dstRect, srcRect, IMAGE_ScaleAverage8, IMAGE_ScaleAverage24);
}

int IMAGE_ScaleMasked(Image* dst, Image* dstMask, Image* src, Image* srcMask, const ImageRect* dstRect,
                      const ImageRect* srcRect) {
    ImageRect d, s;
    if (!PrepareScale(dst, src, dstRect, srcRect, d, s)) return 0;
    // Decided before the masks are looked at, so an unfit mask does not refuse an 8-bit call.
    if (src->bitsPerPixel == 8) return IMAGE_ScaleMasked8(dst, src, d, s);
    if (src->bitsPerPixel != 24) return 0;
    // Without a source mask the destination mask is ignored, and its size is not checked.
    if (!srcMask) return IMAGE_ScaleMasked24(dst, src, d, s);
    if (!MaskFits(srcMask, src)) return 0;
    if (!dstMask) return IMAGE_ScaleSrcMask24(dst, src, srcMask, d, s);
    if (!MaskFits(dstMask, dst)) return 0;
    // Outside virtual mode, fetching a second row of one image invalidates the first, so one mask
    // cannot serve both sides.
    if (dstMask == srcMask && dstMask->storageMode != VMEM_VIRTUAL) return 0;
    return IMAGE_ScaleBothMask24(dst, dstMask, src, srcMask, d, s);
}

int IMAGE_Scale(Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect, int flags,
                int borderMode) {
    ImageRect d, s;
    if (!PrepareScale(dst, src, dstRect, srcRect, d, s)) return 0;
    // Taken before the flags are read, so an unscaled call also works at depths that have no
    // kernel.
    if (d.Width() == s.Width() && d.Height() == s.Height()) return IMAGE_CopyRect(dst, src, &d, &s);
    // Growth in one direction is enough: 100 x 100 to 200 x 50 counts as enlarging.
    const bool enlarging = s.Width() < d.Width() || s.Height() < d.Height();
    if (enlarging) {
        // The order of the tests is the priority when several flags are set. With 0x12, bicubic
        // and masked, enlarging takes bicubic and reducing takes masked.
        if (flags & IMAGE_SCALE_BILINEAR) return IMAGE_ScaleBilinear(dst, src, &d, &s, borderMode);
        if (flags & IMAGE_SCALE_BICUBIC) return IMAGE_ScaleBicubic(dst, src, &d, &s, borderMode);
        if (flags & IMAGE_SCALE_BEZIER) return IMAGE_ScaleBezier(dst, src, &d, &s, borderMode);
    } else {
        if (flags & IMAGE_SCALE_AVERAGE) return IMAGE_ScaleAverage(dst, src, &d, &s);
        if (flags & IMAGE_SCALE_MASKED)
            return IMAGE_ScaleMasked(dst, nullptr, Borrowed(src), nullptr, &d, &s);
    }
    // Reached when no flag of the chosen group is set, for example bicubic alone on a reduction.
    return IMAGE_ScaleNearest(dst, src, &d, &s);
}
