#include "imaging/block/block_fill.h"

#include <cstring>

#include "imaging/block/block_border.h"
#include "support/ka_failure.h"

namespace {

// Fills the n margin pixels on both sides of one buffer row from its own
// pixels 0..width-1 (never from another margin pixel).
void FillMargins(std::uint8_t* pixel0, const BlockShape& shape) {
    const int ux = shape.pixelBytes;
    for (int j = 0; j < shape.n; ++j) {
        const int left = BlockSourceColumn(-1 - std::int64_t{j}, shape.width, shape.mode);
        const int right = BlockSourceColumn(std::int64_t{shape.width} + j, shape.width, shape.mode);
        std::memcpy(pixel0 - std::int64_t{j + 1} * ux, pixel0 + std::int64_t{left} * ux, ux);
        std::memcpy(pixel0 + (std::int64_t{shape.width} + j) * ux, pixel0 + std::int64_t{right} * ux, ux);
    }
}

}  // namespace

std::int64_t BlockRowBytes(int n, int width, int bitsPerPixel) {
    return ((2 * std::int64_t{n} + width) * bitsPerPixel + 31) / 32 * 4;
}

void FillBlock(std::uint8_t* origin, const BlockShape& shape, int centre, int previous,
               const BlockRowSource& fetchRow) {
    const int n = shape.n;
    const std::int64_t stride = shape.rowStride;
    const std::int64_t margin = std::int64_t{n} * shape.pixelBytes;
    const std::size_t pixelBytesOfRow = std::size_t(shape.width) * std::size_t(shape.pixelBytes);
    auto bufferRow = [&](int k) { return origin + k * stride; };
    auto fetch = [&](int k, int b) {
        const std::uint8_t* row = fetchRow(b);
        if (!row) canvora::support::RaiseFailure(canvora::support::kUnknownFailure);
        // Only the pixels: the row's padding would spill into the margin.
        std::memcpy(bufferRow(k), row, pixelBytesOfRow);
        FillMargins(bufferRow(k), shape);
    };
    if (previous >= 0 && centre == previous) return;
    const std::int64_t delta = std::int64_t{centre} - previous;
    const bool oldInside = previous >= 0 && previous - n >= 0 && std::int64_t{previous} + n < shape.height;
    const bool newInside = std::int64_t{centre} - n >= 0 && std::int64_t{centre} + n < shape.height;
    if (oldInside && newInside && delta >= -2 * std::int64_t{n} && delta <= 2 * std::int64_t{n}) {
        // Walking inside the picture: the kept rows move as one block (they
        // overlap, hence memmove), then the new rows are fetched.
        const int d = static_cast<int>(delta);
        const int kept = 2 * n + 1 - (d < 0 ? -d : d);
        const int firstTarget = d > 0 ? -n : -n - d;
        std::memmove(bufferRow(firstTarget) - margin, bufferRow(firstTarget + d) - margin,
                     std::size_t(kept) * std::size_t(stride));
        for (int k = -n; k <= n; ++k) {
            const int source = k + d;
            if (source < -n || source > n) fetch(k, centre + k);
        }
        return;
    }
    // Near an edge, or a jump: rows may repeat and move in any order, so the
    // previous window is read from a copy.
    std::vector<std::uint8_t> old;
    const std::uint8_t* base = bufferRow(-n) - margin;
    if (previous >= 0) old.assign(base, base + (2 * std::int64_t{n} + 1) * stride);
    for (int k = -n; k <= n; ++k) {
        const int b = BlockSourceRow(std::int64_t{centre} + k, shape.height, shape.mode);
        const bool kept = previous >= 0 && std::int64_t{b} >= std::int64_t{previous} - n &&
                          std::int64_t{b} <= std::int64_t{previous} + n;
        if (kept) {
            const std::int64_t oldRow = std::int64_t{b} - previous + n;
            std::memcpy(bufferRow(k) - margin, old.data() + oldRow * stride, std::size_t(stride));
        } else {
            fetch(k, b);
        }
    }
}

BlockWindow::BlockWindow(int n, int mode, int width, int height, int bitsPerPixel) {
    if (n < 0) n = 0;
    const int pixelBytes = bitsPerPixel / 8 > 0 ? bitsPerPixel / 8 : 1;
    shape_ = BlockShape{n, mode, width, height, pixelBytes, BlockRowBytes(n, width, bitsPerPixel)};
    bytes_.resize(std::size_t((2 * std::int64_t{n} + 1) * shape_.rowStride));
    origin_ = bytes_.data() + std::int64_t{n} * shape_.rowStride + std::int64_t{n} * pixelBytes;
}

const std::uint8_t* BlockWindow::Load(int centre, const BlockRowSource& fetchRow) {
    // Until the fill succeeds the contents are no window at all.
    const int previous = centre_;
    centre_ = -1;
    FillBlock(origin_, shape_, centre, previous, fetchRow);
    centre_ = centre;
    return origin_;
}
