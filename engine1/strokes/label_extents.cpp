/*
 * Turns a label plane into two lookups made in one scan: the extent of a label along each line,
 * and per-label sums over square blocks. Build must run before the queries, and a later Build
 * replaces all that the earlier one stored. The extents answer for a single line exactly. MayHold
 * answers for a rectangle from four sums whatever its size, but only to the nearest block, so a
 * yes still has to be checked against the pixels.
 */
#include "engine1/strokes/label_extents.h"

#include <algorithm>

namespace canvora::engine1 {

namespace {

// The block sums of all labels together stay below this many entries: a
// large picture with many labels gets larger blocks.
constexpr std::size_t kMaxBlockEntries = std::size_t{1} << 21;

}  // namespace

void LabelExtents::Build(const engine::ImagePlane& labels, int first, int count, bool rowLines) {
    // Labels are stored relative to first, so the tables hold count_ slots however high the label
    // numbers are. With first 250 and count 10, count_ becomes 6.
    firstLabel_ = first;
    // An 8-bit plane holds no label past 255.
    count_ = std::clamp(count, 0, std::max(0, 256 - first));
    width_ = labels.width;
    height_ = labels.height;
    lines_ = rowLines ? height_ : width_;
    const int along = rowLines ? width_ : height_;
    const std::size_t entries = static_cast<std::size_t>(count_) * static_cast<std::size_t>(lines_);
    // These starting values mark a line as empty: first is past the end and last is before the
    // start, so a loop from first to last does nothing.
    first_.assign(entries, along);
    last_.assign(entries, -1);

    blockShift_ = 4;
    auto blocks = [&](int side) { return (side + (1 << blockShift_) - 1) >> blockShift_; };
    // Doubling the side cuts the entries to about a quarter. With 256 labels on 1600 x 1600
    // pixels, 16-pixel blocks need 256 x 101 x 101 = 2611456 entries, too many; 32-pixel blocks
    // need 256 x 51 x 51 = 665856, and the loop stops.
    while (static_cast<std::size_t>(count_) * static_cast<std::size_t>(blocks(width_) + 1) *
               static_cast<std::size_t>(blocks(height_) + 1) >
           kMaxBlockEntries)
        ++blockShift_;
    blocksX_ = blocks(width_);
    blocksY_ = blocks(height_);
    const std::size_t stride = static_cast<std::size_t>(blocksX_) + 1;
    const std::size_t perLabel = stride * (static_cast<std::size_t>(blocksY_) + 1);
    blockSums_.assign(static_cast<std::size_t>(count_) * perLabel, 0);

    // Scanned in order, a run of one label at a time, so a line's first hit
    // sets its first position and every hit its last; blocks are marked 1 at
    // (bx + 1, by + 1).
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = labels.Row(y);
        const std::size_t blockRow = (static_cast<std::size_t>(y >> blockShift_) + 1) * stride + 1;
        for (int x = 0; x < width_;) {
            const int value = row[x];
            int end = x + 1;
            while (end < width_ && row[end] == value) ++end;
            // The unsigned difference makes one comparison test both ends: a value below first
            // wraps to a huge number and fails it as well.
            const unsigned label = static_cast<unsigned>(value - first);
            if (label < static_cast<unsigned>(count_)) {
                const std::size_t lines = label * static_cast<std::size_t>(lines_);
                if (rowLines) {
                    const std::size_t i = lines + static_cast<std::size_t>(y);
                    if (last_[i] < 0) first_[i] = x;
                    last_[i] = end - 1;
                } else {
                    for (int c = x; c < end; ++c) {
                        const std::size_t i = lines + static_cast<std::size_t>(c);
                        if (last_[i] < 0) first_[i] = y;
                        last_[i] = y;
                    }
                }
                int* blocks = blockSums_.data() + label * perLabel + blockRow;
                // Marking sets 1 rather than adding, so a block counts once however many runs
                // cross it. With 16-pixel blocks, a run over columns 14..33 marks blocks 0, 1 and
                // 2.
                for (int bx = x >> blockShift_; bx <= (end - 1) >> blockShift_; ++bx) blocks[bx] = 1;
            }
            x = end;
        }
    }
    for (int label = 0; label < count_; ++label) {
        // The sums are formed in place, which needs this order: the entries above and to the left
        // are already totals when they are added. Row 0 and column 0 stay zero, so the first
        // blocks need no special case.
        int* sums = blockSums_.data() + static_cast<std::size_t>(label) * perLabel;
        for (std::size_t by = 1; by <= static_cast<std::size_t>(blocksY_); ++by)
            for (std::size_t bx = 1; bx <= static_cast<std::size_t>(blocksX_); ++bx)
                sums[by * stride + bx] +=
                    sums[(by - 1) * stride + bx] + sums[by * stride + bx - 1] - sums[(by - 1) * stride + bx - 1];
    }
}

bool LabelExtents::MayHold(int label, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const {
    // Clipping comes before the shifts and indexing below, which need coordinates inside the
    // plane. A rectangle wholly outside ends up with low above high.
    x0 = std::max<std::int64_t>(x0, 0);
    y0 = std::max<std::int64_t>(y0, 0);
    x1 = std::min<std::int64_t>(x1, width_ - 1);
    y1 = std::min<std::int64_t>(y1, height_ - 1);
    if (x0 > x1 || y0 > y1) return false;
    const std::size_t stride = static_cast<std::size_t>(blocksX_) + 1;
    const int* sums = blockSums_.data() +
                      static_cast<std::size_t>(label - firstLabel_) * stride * (static_cast<std::size_t>(blocksY_) + 1);
    // The upper indexes lie one past the last block: with 16-pixel blocks, x 20..40 gives bx0 = 1
    // and bx1 = 3, which covers blocks 1 and 2.
    const auto bx0 = static_cast<std::size_t>(x0 >> blockShift_), bx1 = static_cast<std::size_t>(x1 >> blockShift_) + 1;
    const auto by0 = static_cast<std::size_t>(y0 >> blockShift_), by1 = static_cast<std::size_t>(y1 >> blockShift_) + 1;
    return sums[by1 * stride + bx1] - sums[by0 * stride + bx1] - sums[by1 * stride + bx0] + sums[by0 * stride + bx0] > 0;
}

}  // namespace canvora::engine1
