// Area-average kernel: each destination pixel is the mean of the whole
// source pixels its cell covers.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "imaging/image.h"
#include "imaging/scale/fast_divider.h"
#include "imaging/scale/row_access.h"
#include "imaging/scale/row_bands.h"
#include "imaging/scale/scale_kernels.h"

namespace {

// Start of cell i of dstLength cells over srcLength pixels, in 64 bits.
int CellStart(std::int64_t i, std::int64_t srcLength, std::int64_t dstLength) {
    // Cell i ends where cell i + 1 starts, so the cells tile the source without gap or overlap,
    // and i = dstLength gives srcLength. Reducing 10 pixels to 3 cells gives starts 0, 3, 6 and
    // end 10; enlarging 2 pixels to 4 gives 0, 0, 1, 1, 2, where cells 0 and 2 are empty.
    return static_cast<int>(i * srcLength / dstLength);
}

// Column sums of the cell's rows use Sum; the cell total is always 64-bit.
template <int C, typename Sum>
int Average(Image* dst, Image* src, const ImageRect& d, const ImageRect& s) {
    const RowAccess source(src), target(dst);
    const std::size_t values = std::size_t(s.Width()) * C;
    std::vector<int> columnStart(std::size_t(d.Width()) + 1);
    for (int j = 0; j <= d.Width(); ++j) columnStart[std::size_t(j)] = CellStart(j, s.Width(), d.Width());
    std::vector<FastDivider> byColumns(std::size_t(d.Width()));
    for (int j = 0; j < d.Width(); ++j) {
        const int columns = columnStart[std::size_t(j) + 1] - columnStart[std::size_t(j)];
        // An empty cell keeps the default divider, which the pixel loop never reaches because it
        // copies a pixel instead.
        if (columns > 0) byColumns[std::size_t(j)] = FastDivider(std::uint64_t(columns));
    }
    auto band = [&](int firstRow, int endRow) {
        // Scratch belongs to the band, so bands running at once share only tables they read.
        std::vector<Sum> sums(values);
        std::vector<std::uint8_t> firstPixels(values);
        for (int i = firstRow; i < endRow; ++i) {
            const int r0 = CellStart(i, s.Height(), d.Height());
            const int r1 = CellStart(i + 1, s.Height(), d.Height());
            // Copied because the pointer may not outlast the next Row call, and an empty row range
            // leaves the sums at zero.
            std::memcpy(firstPixels.data(), source.Row(s.top + r0, s.left), values);
            std::fill(sums.begin(), sums.end(), Sum{0});
            for (int r = r0; r < r1; ++r) {
                const std::uint8_t* in = source.Row(s.top + r, s.left);
                Sum* out = sums.data();
                for (std::size_t b = 0; b < values; ++b) out[b] = static_cast<Sum>(out[b] + in[b]);
            }
            const FastDivider byRows(r1 > r0 ? std::uint64_t(r1 - r0) : 1);
            std::uint8_t* out = target.Row(d.top + i, d.left);
            for (int j = 0; j < d.Width(); ++j) {
                const int c0 = columnStart[std::size_t(j)];
                const int c1 = columnStart[std::size_t(j) + 1];
                std::uint8_t* pixel = out + std::size_t(j) * C;
                if (r1 <= r0 || c1 <= c0) {
                    // A cell without pixels (enlarging) takes its first pixel.
                    std::memcpy(pixel, firstPixels.data() + std::size_t(c0) * C, C);
                    continue;
                }
                const FastDivider& byCellColumns = byColumns[std::size_t(j)];
                for (int ch = 0; ch < C; ++ch) {
                    std::uint64_t total = 0;
                    for (int c = c0; c < c1; ++c) total += sums[std::size_t(c) * C + ch];
                    // Dividing by rows, then by columns, equals one division by their product: a
                    // total of 1000 over 2 rows and 3 columns gives 500, then 166, as 1000 / 6
                    // does.
                    pixel[ch] = static_cast<std::uint8_t>(byCellColumns.Divide(byRows.Divide(total)));
                }
            }
        }
    };
    // Threads only on plain addresses and when the picture is not its own source.
    const bool parallel = source.Direct() && target.Direct() && dst != src;
    RunRowBands(d.Height(), std::int64_t{s.Width()} * s.Height() * C, parallel, band);
    return 1;
}

template <int C>
int AverageWithFittingSums(Image* dst, Image* src, const ImageRect& d, const ImageRect& s) {
    // Upper bound on the rows of any cell: 10 rows into 3 give cells of 3, 3 and 4 rows, and 10 /
    // 3 + 1 = 4.
    const std::int64_t rowsPerCell = s.Height() / d.Height() + 1;
    // Narrow sums must hold a column of all 255s: 257 rows x 255 = 65535 just fits 16 bits, 258
    // rows need the wider type.
    if (rowsPerCell * 255 <= std::numeric_limits<std::uint16_t>::max())
        return Average<C, std::uint16_t>(dst, src, d, s);
    if (rowsPerCell * 255 <= std::numeric_limits<std::uint32_t>::max())
        return Average<C, std::uint32_t>(dst, src, d, s);
    return Average<C, std::uint64_t>(dst, src, d, s);
}

}  // namespace

// Needs a non-empty destination rectangle, as its height and width are divisors; the result is 1
// whenever the kernel returns.
int IMAGE_ScaleAverage8(Image* dst, Image* src, const ImageRect& d, const ImageRect& s) {
    return AverageWithFittingSums<1>(dst, src, d, s);
}
int IMAGE_ScaleAverage24(Image* dst, Image* src, const ImageRect& d, const ImageRect& s) {
    return AverageWithFittingSums<3>(dst, src, d, s);
}
