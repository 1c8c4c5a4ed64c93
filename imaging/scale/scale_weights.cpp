// Weight tables and source positions shared by the resampling kernels.
#include <algorithm>
#include <cstdint>

#include "imaging/scale/scale_kernels.h"

namespace {

constexpr std::int64_t kOne = 256;

// a x b / c truncated, without overflow for any int-sized picture numbers.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    return static_cast<std::int64_t>(static_cast<__int128>(a) * b / c);
}

// 256 x (4 - 8u + 5u^2 - u^3) for u = x / 256 (the outer taps of the cubic
// convolution with a = -1), truncated toward zero.
int OuterCubic(std::int64_t x) {
    const std::int64_t d = kOne;
    return static_cast<int>((4 * d * d * d - 8 * d * d * x + 5 * d * x * x - x * x * x) / (d * d));
}

// 256 x (1 - 2t^2 + t^3) for t = x / 256 (the inner taps), truncated.
int InnerCubic(std::int64_t x) {
    const std::int64_t d = kOne;
    return static_cast<int>((d * d * d - 2 * d * x * x + x * x * x) / (d * d));
}

}  // namespace

void IMAGE_MakeBicubicTable(int table[4 * 256]) {
    // Exact integer forms of the polynomials, so the truncation never
    // depends on floating-point rounding.
    for (int k = 0; k < 256; ++k) {
        table[4 * k + 0] = OuterCubic(kOne + k);
        table[4 * k + 1] = InnerCubic(k);
        table[4 * k + 2] = InnerCubic(kOne - k);
        table[4 * k + 3] = OuterCubic(2 * kOne - k);
    }
}

void IMAGE_MakeBezierTable(int table[4 * 256]) {
    // The curve is evaluated at e = 1/3 + k/768 = E / 768 with E = 256 + k;
    // 1 - e = F / 768 with F = 512 - k.
    const std::int64_t d2 = kOne * kOne;
    for (int k = 0; k < 256; ++k) {
        const std::int64_t e = kOne + k;
        const std::int64_t f = 2 * kOne - k;
        const int before = static_cast<int>(f * f * f / (27 * d2));
        const int centre = static_cast<int>(e * f * f / (9 * d2));
        const int after = static_cast<int>(e * e * f / (9 * d2));
        table[4 * k + 0] = before;
        table[4 * k + 1] = centre;
        table[4 * k + 2] = after;
        table[4 * k + 3] = 256 - before - centre - after;
    }
}

SamplePosition ScaleSamplePosition(std::int64_t i, std::int64_t srcLength, std::int64_t dstLength) {
    const std::int64_t p = MulDiv(i, srcLength * kOne, dstLength);
    return {static_cast<int>(p / kOne), static_cast<int>(p % kOne)};
}

int NearestSourceIndex(std::int64_t i, std::int64_t srcLength, std::int64_t dstLength) {
    const std::int64_t step = srcLength / dstLength;
    const std::int64_t index = MulDiv(i, srcLength, dstLength) + step / 2;
    return static_cast<int>(std::min(index, srcLength - 1));
}

int IMAGE_SupersampleFactor(std::int64_t srcWidth, std::int64_t srcHeight, std::int64_t dstWidth,
                            std::int64_t dstHeight) {
    const std::int64_t dstArea = std::max<std::int64_t>(dstWidth * dstHeight, 1);
    const std::int64_t ratio = srcWidth * srcHeight / dstArea;
    const std::int64_t q = 65536 / (ratio + 1);
    std::int64_t a = 0;
    while ((a + 1) * (a + 1) <= q) ++a;
    // From ratio 65536 on the quotient is 0: one sub-cell per pixel still
    // weighs every pixel by its share of the cell.
    return static_cast<int>(std::clamp<std::int64_t>(a > 15 ? 16 : a, 1, 16));
}

SupersampleSpan IMAGE_SupersampleSpan(std::int64_t i, int a, std::int64_t srcLength, std::int64_t dstLength) {
    const std::int64_t s0 = MulDiv(i * a, srcLength, dstLength);
    // The cell covers sub-rows s0..s1 inclusive. The last cell would end one
    // sub-row past the picture and so cut the last row down to a weight of 1;
    // ending it at the picture's last sub-row gives that row its full share.
    const std::int64_t s1 = std::min(MulDiv((i + 1) * a, srcLength, dstLength), a * srcLength - 1);
    std::int64_t first = s0 / a;
    std::int64_t last = std::min(srcLength - 1, s1 / a);
    std::int64_t topCut = 0;
    std::int64_t bottomCut = 0;
    if (first < srcLength - 1) {
        topCut = s0 % a;
        bottomCut = a - 1 - s1 % a;
    } else {
        first = last = srcLength - 1;
    }
    SupersampleSpan span;
    span.first = static_cast<int>(first);
    span.last = static_cast<int>(last);
    span.firstWeight = static_cast<int>(a - topCut - (first == last ? bottomCut : 0));
    span.lastWeight = static_cast<int>(a - bottomCut);
    return span;
}
