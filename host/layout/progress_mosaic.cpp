/*
 * Turns a picture into a mosaic of mean colours. The source is copied into a packed buffer,
 * averaged cell by cell into a second one and then written out, so reading has ended before the
 * target is touched.
 */
#include "host/layout/progress_mosaic.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/image_access.h"

namespace canvora::host {

// Integer division holds a level until its full eighth is reached: 12 gives 0, 13 gives 1, 99
// gives 7.
int MosaicLevel(int percent) { return std::clamp(percent, 0, 100) * 8 / 100; }

namespace {

// Start and end of cell i of n over a side of the given length.
void CellSpan(int length, int i, int n, int& start, int& end) {
    start = static_cast<int>(static_cast<long long>(length) * i / n);
    // With more cells than pixels a span could be empty and its mean divide by zero. Side 5 in 8
    // cells would give cell 0 the span 0 to 0; it becomes 0 to 1, and cell 1 simply repeats it.
    end = std::max(static_cast<int>(static_cast<long long>(length) * (i + 1) / n), start + 1);
    end = std::min(end, length);
}

}  // namespace

int BuildMosaic(const Image& finished, Image& mosaic, int level) {
    if (!finished.valid || !mosaic.valid || finished.bitsPerPixel != 24 || mosaic.bitsPerPixel != 24 ||
        finished.width != mosaic.width || finished.height != mosaic.height)
        return 0;
    const int w = finished.width;
    const int h = finished.height;
    const int n = 1 << std::clamp(level, 0, 8);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
    std::vector<std::uint8_t> pixels(rowBytes * h);
    {
        imaging::ImageAccess<const Image> from(&finished);
        // Both copies use the same row order, so no flip is needed.
        for (int y = 0; y < h; ++y) std::memcpy(&pixels[rowBytes * y], from.Row(y), rowBytes);
    }
    std::vector<std::uint8_t> out(pixels.size());
    for (int i = 0; i < n; ++i) {
        int y0 = 0, y1 = 0;
        CellSpan(h, i, n, y0, y1);
        if (y0 >= h) break;
        for (int j = 0; j < n; ++j) {
            int x0 = 0, x1 = 0;
            CellSpan(w, j, n, x0, x1);
            if (x0 >= w) break;
            long long sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c) sum[c] += pixels[rowBytes * y + x * 3 + c];
            const long long count = static_cast<long long>(y1 - y0) * (x1 - x0);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c) out[rowBytes * y + x * 3 + c] = static_cast<std::uint8_t>(sum[c] / count);
        }
    }
    imaging::ImageAccess<Image> to(&mosaic);
    for (int y = 0; y < h; ++y) std::memcpy(to.Row(y), &out[rowBytes * y], rowBytes);
    return 1;
}

}  // namespace canvora::host
