// The row block buffer of an Image: 2n + 1 rows around a centre row, each
// widened by n pixels, so neighbourhood code needs no edge tests.
#include <cstdint>
#include <new>

#include "imaging/block/block_fill.h"
#include "support/debug_message.h"
#include "imaging/image.h"
#include "support/ka_failure.h"

using canvora::support::KaFailure;
using canvora::support::kOutOfMemory;
using canvora::support::RaiseFailure;

namespace {

// A row could not be fetched: the buffer is half written, so it counts as
// empty (the next load fetches every row) instead of keeping the old centre.
std::uint8_t* ReportBlockFailure(Image& image, int centreRow) {
    canvora::support::DebugMessage("Block buffer exception!");
    canvora::support::DebugMessage("cy:%d ModeBlockBound:%d NumBlockNeighbor:%d BlockOrigin:%d ux:%d uy:%d",
                          centreRow, image.ModeBlockBound, image.NumBlockNeighbor,
                          static_cast<int>(reinterpret_cast<std::uintptr_t>(image.BlockOrigin) & 0x7FFFFFFF),
                          image.ux, image.uy);
    image.cy = -1;
    return nullptr;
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
        canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    NumBlockNeighbor = n;
    ModeBlockBound = borderMode;
    ux = bytesPerPixel;
    uy = static_cast<int>(rowSize);
    blockBase = block.Map();
    if (!blockBase) {
        FreeBlock();
        canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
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
    const BlockShape shape{NumBlockNeighbor, ModeBlockBound, width, height, ux, uy};
    try {
        FillBlock(BlockOrigin, shape, centreRow, cy, [this](int b) -> const std::uint8_t* { return GetRow(b, 0); });
    } catch (const canvora::support::KaFailure&) {
        return ReportBlockFailure(*this, centreRow);
    } catch (const std::bad_alloc&) {
        return ReportBlockFailure(*this, centreRow);
    }
    cy = centreRow;
    return BlockOrigin;
}
