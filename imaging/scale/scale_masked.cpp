// Supersampled area weighting: every source pixel under a destination cell
// weighs by the sub-cells (1/a pixel each way) it shares with the cell, and
// optionally by a source mask that lays the result over the destination.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "imaging/image.h"
#include "imaging/scale/scale_access.h"
#include "imaging/scale/scale_kernels.h"

namespace {

enum class Masks { None, Source, Both };

std::vector<SupersampleSpan> Spans(int a, int srcLength, int dstLength) {
    std::vector<SupersampleSpan> spans(static_cast<std::size_t>(dstLength));
    for (int i = 0; i < dstLength; ++i) spans[std::size_t(i)] = IMAGE_SupersampleSpan(i, a, srcLength, dstLength);
    return spans;
}

// Row sums (weight x mask x channel) accumulate in Sum per source column;
// the cell sums are always 64-bit.
template <int C, Masks M, typename Sum>
int Supersample(Image* dst, Image* dstMask, Image* src, Image* srcMask, const ImageRect& d, const ImageRect& s,
                int a, const std::vector<SupersampleSpan>& rowSpans) {
    ScaleAccess access({dst, dstMask, src, srcMask});
    const std::vector<SupersampleSpan> columnSpans = Spans(a, s.Width(), d.Width());
    const std::size_t width = std::size_t(s.Width());
    std::vector<Sum> sums(width * C);
    std::vector<Sum> maskSums(M == Masks::None ? 0 : width);
    for (int i = 0; i < d.Height(); ++i) {
        const SupersampleSpan& rows = rowSpans[std::size_t(i)];
        std::fill(sums.begin(), sums.end(), Sum{0});
        std::fill(maskSums.begin(), maskSums.end(), Sum{0});
        for (int k = rows.first; k <= rows.last; ++k) {
            const Sum w = static_cast<Sum>(rows.Weight(k, a));
            const std::uint8_t* in = src->GetRow(s.top + k, s.left);
            if constexpr (M == Masks::None) {
                for (std::size_t b = 0; b < width * C; ++b) sums[b] += w * in[b];
            } else {
                const std::uint8_t* mask = srcMask->GetRow(s.top + k, s.left);
                for (std::size_t x = 0; x < width; ++x) {
                    const Sum wm = w * mask[x];
                    maskSums[x] += wm;
                    for (int ch = 0; ch < C; ++ch) sums[x * C + ch] += wm * in[x * C + ch];
                }
            }
        }
        const std::int64_t rowWeight = rows.WeightSum(a);
        std::uint8_t* out = dst->GetRow(d.top + i, d.left);
        std::uint8_t* outMask = M == Masks::Both ? dstMask->GetRow(d.top + i, d.left) : nullptr;
        for (int j = 0; j < d.Width(); ++j) {
            const SupersampleSpan& columns = columnSpans[std::size_t(j)];
            const std::uint64_t weightSum = std::uint64_t(rowWeight) * std::uint64_t(columns.WeightSum(a));
            std::uint64_t total[C] = {};
            std::uint64_t maskTotal = 0;
            for (int m = columns.first; m <= columns.last; ++m) {
                const std::uint64_t w = std::uint64_t(columns.Weight(m, a));
                for (int ch = 0; ch < C; ++ch) total[ch] += w * sums[std::size_t(m) * C + ch];
                if constexpr (M != Masks::None) maskTotal += w * maskSums[std::size_t(m)];
            }
            std::uint8_t* pixel = out + std::size_t(j) * C;
            if constexpr (M == Masks::None) {
                if (weightSum == 0) continue;  // no share: the pixel keeps its value
                for (int ch = 0; ch < C; ++ch) pixel[ch] = static_cast<std::uint8_t>(total[ch] / weightSum);
            } else {
                const int mean = weightSum ? static_cast<int>(maskTotal / weightSum) : 0;
                int weight = 0;
                if constexpr (M == Masks::Source) {
                    if (mean > 0 && maskTotal != 0) weight = mean + 1;
                } else {
                    const int old = outMask[j];
                    const int combined = std::max(old, mean);
                    outMask[j] = static_cast<std::uint8_t>(combined);
                    if (combined > 0 && maskTotal != 0) weight = std::max(mean, 255 - old) + 1;
                }
                if (weight == 0) continue;
                for (int ch = 0; ch < C; ++ch) {
                    const int colour = static_cast<int>(total[ch] / maskTotal);
                    pixel[ch] = static_cast<std::uint8_t>(pixel[ch] + (colour - pixel[ch]) * weight / 256);
                }
            }
        }
    }
    return 1;
}

template <int C, Masks M>
int SupersampleWithFittingSums(Image* dst, Image* dstMask, Image* src, Image* srcMask, const ImageRect& d,
                               const ImageRect& s) {
    const int a = IMAGE_SupersampleFactor(s.Width(), s.Height(), d.Width(), d.Height());
    const std::vector<SupersampleSpan> rowSpans = Spans(a, s.Height(), d.Height());
    std::int64_t heaviest = 0;
    for (const SupersampleSpan& span : rowSpans) heaviest = std::max(heaviest, span.WeightSum(a));
    const std::int64_t bound = heaviest * 255 * (M == Masks::None ? 1 : 255);
    if (bound <= std::numeric_limits<std::uint32_t>::max())
        return Supersample<C, M, std::uint32_t>(dst, dstMask, src, srcMask, d, s, a, rowSpans);
    return Supersample<C, M, std::uint64_t>(dst, dstMask, src, srcMask, d, s, a, rowSpans);
}

}  // namespace

int IMAGE_ScaleMasked8(Image* dst, Image* src, const ImageRect& d, const ImageRect& s) {
    return SupersampleWithFittingSums<1, Masks::None>(dst, nullptr, src, nullptr, d, s);
}
int IMAGE_ScaleMasked24(Image* dst, Image* src, const ImageRect& d, const ImageRect& s) {
    return SupersampleWithFittingSums<3, Masks::None>(dst, nullptr, src, nullptr, d, s);
}
int IMAGE_ScaleSrcMask24(Image* dst, Image* src, Image* srcMask, const ImageRect& d, const ImageRect& s) {
    return SupersampleWithFittingSums<3, Masks::Source>(dst, nullptr, src, srcMask, d, s);
}
int IMAGE_ScaleBothMask24(Image* dst, Image* dstMask, Image* src, Image* srcMask, const ImageRect& d,
                          const ImageRect& s) {
    return SupersampleWithFittingSums<3, Masks::Both>(dst, dstMask, src, srcMask, d, s);
}
