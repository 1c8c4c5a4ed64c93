// Supersampled area weighting: every source pixel under a destination cell
// weighs by the sub-cells (1/a pixel each way) it shares with the cell, and
// optionally by a source mask that lays the result over the destination.
// The weights are separable, so source rows are first summed per column with
// their row weights, then each cell sums its columns.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "imaging/image.h"
#include "imaging/scale/fast_divider.h"
#include "imaging/scale/row_access.h"
#include "imaging/scale/row_bands.h"
#include "imaging/scale/scale_kernels.h"

namespace {

enum class Masks { None, Source, Both };

std::vector<SupersampleSpan> Spans(int a, int srcLength, int dstLength) {
    std::vector<SupersampleSpan> spans(static_cast<std::size_t>(dstLength));
    for (int i = 0; i < dstLength; ++i) spans[std::size_t(i)] = IMAGE_SupersampleSpan(i, a, srcLength, dstLength);
    return spans;
}

// Weighted sums of the C interleaved values of columns first..last of a span.
template <int C, typename Sum>
void SpanTotals(const SupersampleSpan& span, int a, const Sum* values, std::uint64_t totals[C]) {
    // 16-bit row sums add up in 32 bits for any picture width.
    using Wide = std::conditional_t<sizeof(Sum) <= 2, std::uint32_t, std::uint64_t>;
    const Sum* first = values + std::size_t(span.first) * C;
    if (span.first == span.last) {
        for (int ch = 0; ch < C; ++ch) totals[ch] = std::uint64_t(span.firstWeight) * first[ch];
        return;
    }
    Wide middle[C] = {};
    const Sum* last = values + std::size_t(span.last) * C;
    for (const Sum* v = first + C; v < last; v += C)
        for (int ch = 0; ch < C; ++ch) middle[ch] += v[ch];
    for (int ch = 0; ch < C; ++ch)
        totals[ch] = std::uint64_t(span.firstWeight) * first[ch] + std::uint64_t(a) * middle[ch] +
                     std::uint64_t(span.lastWeight) * last[ch];
}

// Sets out to the weighted sum of the span's rows taken two at a time (half
// the passes over out); plain rows only, since two rows are held at once.
// Returns the row still to add (past the last when none is).
template <typename Sum>
int SetFromRowPairs(Sum* out, std::size_t count, const SupersampleSpan& rows, int a, const RowAccess& source,
                    const ImageRect& s) {
    int k = rows.first;
    for (; k + 1 <= rows.last; k += 2) {
        const int w0 = rows.Weight(k, a);
        const int w1 = rows.Weight(k + 1, a);
        const std::uint8_t* in0 = source.Row(s.top + k, s.left);
        const std::uint8_t* in1 = source.Row(s.top + k + 1, s.left);
        if (k == rows.first)
            for (std::size_t b = 0; b < count; ++b) out[b] = static_cast<Sum>(w0 * in0[b] + w1 * in1[b]);
        else
            for (std::size_t b = 0; b < count; ++b) out[b] = static_cast<Sum>(out[b] + w0 * in0[b] + w1 * in1[b]);
    }
    if (k == rows.first) std::fill(out, out + count, Sum{0});
    return k;
}

// Row sums (weight x mask x channel) accumulate in Sum per source column,
// chosen as narrow as the heaviest row allows; cell sums are 64-bit.
template <int C, Masks M, typename Sum>
int Supersample(Image* dst, Image* dstMask, Image* src, Image* srcMask, const ImageRect& d, const ImageRect& s,
                int a, const std::vector<SupersampleSpan>& rowSpans) {
    const RowAccess source(src), sourceMask(srcMask), target(dst), targetMask(dstMask);
    const std::vector<SupersampleSpan> columnSpans = Spans(a, s.Width(), d.Width());
    std::vector<FastDivider> byColumnWeight(columnSpans.size());
    for (std::size_t j = 0; j < columnSpans.size(); ++j)
        byColumnWeight[j] = FastDivider(std::uint64_t(columnSpans[j].WeightSum(a)));
    const std::size_t width = std::size_t(s.Width());
    auto band = [&](int firstRow, int endRow) {
        std::vector<Sum> sums(width * C);
        std::vector<Sum> maskSums(M == Masks::None ? 0 : width);
        for (int i = firstRow; i < endRow; ++i) {
            const SupersampleSpan& rows = rowSpans[std::size_t(i)];
            std::fill(maskSums.begin(), maskSums.end(), Sum{0});
            const bool pairs = M == Masks::None && source.Direct();
            int k = pairs ? SetFromRowPairs(sums.data(), width * C, rows, a, source, s) : rows.first;
            if (!pairs) std::fill(sums.begin(), sums.end(), Sum{0});
            for (; k <= rows.last; ++k) {
                const Sum w = static_cast<Sum>(rows.Weight(k, a));
                const std::uint8_t* in = source.Row(s.top + k, s.left);
                Sum* out = sums.data();
                if constexpr (M == Masks::None) {
                    for (std::size_t b = 0; b < width * C; ++b) out[b] = static_cast<Sum>(out[b] + w * in[b]);
                } else {
                    const std::uint8_t* mask = sourceMask.Row(s.top + k, s.left);
                    for (std::size_t x = 0; x < width; ++x) {
                        const Sum wm = static_cast<Sum>(w * mask[x]);
                        maskSums[x] += wm;
                        for (int ch = 0; ch < C; ++ch) out[x * C + ch] += wm * in[x * C + ch];
                    }
                }
            }
            const FastDivider byRowWeight(std::uint64_t(rows.WeightSum(a)));
            std::uint8_t* out = target.Row(d.top + i, d.left);
            std::uint8_t* outMask = M == Masks::Both ? targetMask.Row(d.top + i, d.left) : nullptr;
            for (int j = 0; j < d.Width(); ++j) {
                const SupersampleSpan& columns = columnSpans[std::size_t(j)];
                // Divided by row weight x column weight, never 0: every span
                // weighs at least 1 sub-cell.
                const FastDivider& byColumn = byColumnWeight[std::size_t(j)];
                std::uint8_t* pixel = out + std::size_t(j) * C;
                std::uint64_t totals[C];
                SpanTotals<C>(columns, a, sums.data(), totals);
                if constexpr (M == Masks::None) {
                    for (int ch = 0; ch < C; ++ch)
                        pixel[ch] = static_cast<std::uint8_t>(byColumn.Divide(byRowWeight.Divide(totals[ch])));
                } else {
                    std::uint64_t maskTotal;
                    SpanTotals<1>(columns, a, maskSums.data(), &maskTotal);
                    const int mean = static_cast<int>(byColumn.Divide(byRowWeight.Divide(maskTotal)));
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
                    const FastDivider byMask(maskTotal);
                    for (int ch = 0; ch < C; ++ch) {
                        const int colour = static_cast<int>(byMask.Divide(totals[ch]));
                        pixel[ch] = static_cast<std::uint8_t>(pixel[ch] + (colour - pixel[ch]) * weight / 256);
                    }
                }
            }
        }
    };
    // Threads only on plain addresses and when no image is both read and written.
    const bool parallel = source.Direct() && sourceMask.Direct() && target.Direct() && targetMask.Direct() &&
                          dst != src && (dstMask == nullptr || dstMask != srcMask);
    const std::int64_t work = std::int64_t{s.Width()} * s.Height() * (C + (M == Masks::None ? 0 : 1));
    RunRowBands(d.Height(), work, parallel, band);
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
    if (bound <= std::numeric_limits<std::uint16_t>::max())
        return Supersample<C, M, std::uint16_t>(dst, dstMask, src, srcMask, d, s, a, rowSpans);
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
