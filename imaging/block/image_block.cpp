// The row block buffer of an Image: 2n + 1 rows around a centre row, each
// widened by n pixels, so neighbourhood code needs no edge tests.
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "imaging/block/block_border.h"
#include "imaging/debug_message.h"
#include "imaging/image.h"
#include "imaging/ka_failure.h"

using canvora::KaFailure;
using canvora::kOutOfMemory;
using canvora::RaiseFailure;

namespace {

// Fills the n margin pixels on both sides of one buffer row from its own
// pixels 0..width-1 (never from another margin pixel).
void FillMargins(std::uint8_t* pixel0, int width, int n, int ux, int mode) {
    for (int j = 0; j < n; ++j) {
        const int left = BlockSourceColumn(-1 - std::int64_t{j}, width, mode);
        const int right = BlockSourceColumn(std::int64_t{width} + j, width, mode);
        std::memcpy(pixel0 - std::int64_t{j + 1} * ux, pixel0 + std::int64_t{left} * ux, ux);
        std::memcpy(pixel0 + (std::int64_t{width} + j) * ux, pixel0 + std::int64_t{right} * ux, ux);
    }
}

// A row could not be fetched: the buffer is half written, so it counts as
// empty (the next load fetches every row) instead of keeping the old centre.
std::uint8_t* ReportBlockFailure(Image& image, int centreRow) {
    canvora::DebugMessage("Block buffer exception!");
    canvora::DebugMessage("cy:%d ModeBlockBound:%d NumBlockNeighbor:%d BlockOrigin:%d ux:%d uy:%d",
                          centreRow, image.ModeBlockBound, image.NumBlockNeighbor,
                          static_cast<int>(reinterpret_cast<std::uintptr_t>(image.BlockOrigin) & 0x7FFFFFFF),
                          image.ux, image.uy);
    image.cy = -1;
    return nullptr;
}

// Bytes of one buffer row for a picture of this width and depth.
std::int64_t BlockRowBytes(int n, int width, int bitsPerPixel) {
    return ((2 * std::int64_t{n} + width) * bitsPerPixel + 31) / 32 * 4;
}

}  // namespace

std::uint8_t* Image::InitBlock(int n, int borderMode) {
    if (!valid || !pixels.HasBlock()) return nullptr;
    // Below 8 bits a pixel is not a whole byte: neighbours cannot be addressed.
    if (bitsPerPixel < 8) return nullptr;
    FreeBlock();
    if (n < 0) n = 0;
    const std::int64_t rowSize = BlockRowBytes(n, width, bitsPerPixel);
    const std::int64_t total = (2 * std::int64_t{n} + 1) * rowSize;
    if (total > kMaxDibBytes || block.Alloc(static_cast<std::uint64_t>(total)) != 0)
        RaiseFailure(kOutOfMemory);
    NumBlockNeighbor = n;
    ModeBlockBound = borderMode;
    ux = bytesPerPixel;
    uy = static_cast<int>(rowSize);
    blockBase = block.Map();
    if (!blockBase) {
        FreeBlock();
        RaiseFailure(kOutOfMemory);
    }
    BlockOrigin = blockBase + std::int64_t{n} * uy + std::int64_t{n} * ux;
    cy = -1;
    return BlockOrigin;
}

std::uint8_t* Image::LoadBlock(int centreRow) {
    if (!blockBase || !valid) return nullptr;
    // A buffer made for other pixels (the contents were swapped or re-read
    // since) would be overrun by these rows.
    if (ux != bytesPerPixel || uy != BlockRowBytes(NumBlockNeighbor, width, bitsPerPixel)) return nullptr;
    const int n = NumBlockNeighbor;
    const int previous = cy;
    const int mode = ModeBlockBound;
    const std::int64_t rowStride = uy;
    const std::size_t pixelBytesOfRow = std::size_t(width) * std::size_t(ux);
    auto bufferRow = [&](int k) { return BlockOrigin + k * rowStride; };
    auto fetch = [&](int k, int b) {
        const std::uint8_t* row = GetRow(b, 0);
        if (!row) RaiseFailure(canvora::kUnknownFailure);
        std::memcpy(bufferRow(k), row, pixelBytesOfRow);
        FillMargins(bufferRow(k), width, n, ux, mode);
    };
    // Rows taken over from the previous window keep the contents they had
    // then, even if the image was written since.
    auto inWindow = [&](int b) {
        return previous >= 0 && std::int64_t{b} >= std::int64_t{previous} - n &&
               std::int64_t{b} <= std::int64_t{previous} + n;
    };
    try {
        if (previous >= 0 && centreRow == previous) return BlockOrigin;
        const std::int64_t delta = std::int64_t{centreRow} - previous;
        const bool oldInside = previous >= 0 && previous - n >= 0 && std::int64_t{previous} + n < height;
        const bool newInside = std::int64_t{centreRow} - n >= 0 && std::int64_t{centreRow} + n < height;
        if (oldInside && newInside && delta >= -2 * std::int64_t{n} && delta <= 2 * std::int64_t{n}) {
            // Walking inside the picture: the kept rows move as one block
            // (they overlap, hence memmove), then the new rows are fetched.
            const int d = static_cast<int>(delta);
            const int kept = 2 * n + 1 - (d < 0 ? -d : d);
            const int firstTarget = d > 0 ? -n : -n - d;
            std::memmove(bufferRow(firstTarget) - std::int64_t{n} * ux,
                         bufferRow(firstTarget + d) - std::int64_t{n} * ux,
                         std::size_t(kept) * std::size_t(rowStride));
            for (int k = -n; k <= n; ++k) {
                const int source = k + d;
                if (source < -n || source > n) fetch(k, centreRow + k);
            }
        } else {
            // Near an edge, or a jump: rows may repeat and move in any order,
            // so the previous window is read from a copy.
            std::vector<std::uint8_t> old;
            if (previous >= 0) old.assign(blockBase, blockBase + (2 * std::int64_t{n} + 1) * rowStride);
            for (int k = -n; k <= n; ++k) {
                const int b = BlockSourceRow(std::int64_t{centreRow} + k, height, mode);
                if (inWindow(b)) {
                    const std::int64_t oldRow = std::int64_t{b} - previous + n;
                    std::memcpy(bufferRow(k) - std::int64_t{n} * ux, old.data() + oldRow * rowStride,
                                std::size_t(rowStride));
                } else {
                    fetch(k, b);
                }
            }
        }
    } catch (const KaFailure&) {
        return ReportBlockFailure(*this, centreRow);
    } catch (const std::bad_alloc&) {
        return ReportBlockFailure(*this, centreRow);
    }
    cy = centreRow;
    return BlockOrigin;
}
