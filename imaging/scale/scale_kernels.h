// The resampling kernels behind image_scale.h and the numbers they share.
// The members take rectangles already clamped, non-empty and checked by their
// dispatcher (see PrepareScale); 8 = one byte per pixel, 24 = B, G, R.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/scale/image_rect.h"

class Image;

// Weight tables of the 4-tap kernels: table[4 * k + t] is the weight of tap
// t - 1 (taps -1, 0, +1, +2) at fraction k / 256, k = 0..255; 256 = full.
void IMAGE_MakeBicubicTable(int table[4 * 256]);
void IMAGE_MakeBezierTable(int table[4 * 256]);

// Where destination index i (of dstLength) samples the source (of srcLength)
// for the interpolating kernels: whole pixel and fraction in 1/256 of
// i x srcLength x 256 / dstLength, formed in 64 bits.
struct SamplePosition {
    int pixel;
    int fraction;
};
SamplePosition ScaleSamplePosition(std::int64_t i, std::int64_t srcLength, std::int64_t dstLength);

// Source index nearest neighbour takes for destination index i: the middle
// of the source step, never beyond srcLength - 1.
int NearestSourceIndex(std::int64_t i, std::int64_t srcLength, std::int64_t dstLength);

// Sub-cell factor a of the supersampled reduction: floor(sqrt(65536 /
// (ratio + 1))) for the area ratio (sW x sH) / (dW x dH), at most 16 and at
// least 1 (huge ratios would give 0 and divide by it).
int IMAGE_SupersampleFactor(std::int64_t srcWidth, std::int64_t srcHeight, std::int64_t dstWidth,
                            std::int64_t dstHeight);

// Source pixels under destination cell i of the supersampled reduction along
// one axis, with their weights in sub-cells: first..last, every one weighing
// a except the first (firstWeight) and the last (lastWeight; when first ==
// last, firstWeight holds the single weight).
struct SupersampleSpan {
    int first;
    int last;
    int firstWeight;
    int lastWeight;
    int Weight(int k, int a) const {
        if (k == first) return firstWeight;
        if (k == last) return lastWeight;
        return a;
    }
    std::int64_t WeightSum(int a) const {
        if (first == last) return firstWeight;
        return std::int64_t{firstWeight} + lastWeight + std::int64_t{last - first - 1} * a;
    }
};
SupersampleSpan IMAGE_SupersampleSpan(std::int64_t i, int a, std::int64_t srcLength, std::int64_t dstLength);

// Checks shared by the dispatchers: both images valid with equal depth, both
// rectangles non-empty after ClampRect (written to d and s), and no image
// scaled onto itself in memory modes 2 and 3. False: refuse with 0.
bool PrepareScale(const Image* dst, const Image* src, const ImageRect* dstRect, const ImageRect* srcRect,
                  ImageRect& d, ImageRect& s);

int IMAGE_ScaleBilinear8(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int borderMode);
int IMAGE_ScaleBilinear24(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int borderMode);
int IMAGE_ScaleBicubic8(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int borderMode);
int IMAGE_ScaleBicubic24(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int borderMode);
int IMAGE_ScaleBezier8(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int borderMode);
int IMAGE_ScaleBezier24(Image* dst, Image* src, const ImageRect& d, const ImageRect& s, int borderMode);
int IMAGE_ScaleNearest8(Image* dst, Image* src, const ImageRect& d, const ImageRect& s);
int IMAGE_ScaleNearest24(Image* dst, Image* src, const ImageRect& d, const ImageRect& s);
int IMAGE_ScaleAverage8(Image* dst, Image* src, const ImageRect& d, const ImageRect& s);
int IMAGE_ScaleAverage24(Image* dst, Image* src, const ImageRect& d, const ImageRect& s);
int IMAGE_ScaleMasked8(Image* dst, Image* src, const ImageRect& d, const ImageRect& s);
int IMAGE_ScaleMasked24(Image* dst, Image* src, const ImageRect& d, const ImageRect& s);
int IMAGE_ScaleSrcMask24(Image* dst, Image* src, Image* srcMask, const ImageRect& d, const ImageRect& s);
int IMAGE_ScaleBothMask24(Image* dst, Image* dstMask, Image* src, Image* srcMask, const ImageRect& d,
                          const ImageRect& s);
