// Where each of a run of labels lies in a label plane, read once for all of
// them: its first and last position along every line (rows, or columns) and
// which blocks of the plane hold it, so a stroke that cannot touch a label is
// passed over without reading its footprint.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/planes/image_plane.h"

namespace canvora::engine1 {

class LabelExtents {
public:
    // Reads the 8-bit plane labels for labels first..first + count - 1;
    // lines are rows when rowLines, else columns.
    void Build(const engine::ImagePlane& labels, int first, int count, bool rowLines);
    // Label's first and last position along line `across` (first > last
    // where it is absent). The label must be one Build read.
    int First(int label, int across) const { return first_[Index(label, across)]; }
    int Last(int label, int across) const { return last_[Index(label, across)]; }
    // Whether label may lie in the rectangle x0..x1, y0..y1 (any part of it
    // may be outside the plane): false only where it surely does not.
    bool MayHold(int label, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const;

private:
    std::size_t Index(int label, int across) const {
        return static_cast<std::size_t>(label - firstLabel_) * static_cast<std::size_t>(lines_) +
               static_cast<std::size_t>(across);
    }
    int firstLabel_ = 0, count_ = 0, lines_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<int> first_, last_;
    // Per label, the running sums of its blocks (side 1 << blockShift_),
    // (blocksX_ + 1) x (blocksY_ + 1) of them.
    int blockShift_ = 4, blocksX_ = 0, blocksY_ = 0;
    std::vector<int> blockSums_;
};

}  // namespace canvora::engine1
