// The frame an editor draws around the records picked in it (flagged
// marked): how many are marked and the box of their outline points in
// target units, as the view places them.
#pragma once

#include <limits>
#include <span>

#include "act/format/act_records.h"
#include "act/render/shape_transform.h"

namespace canvora::act {

struct MarkedFrame {
    int count = 0;  // marked records, with or without a shape
    // The outline points of the marked shapes; empty when none has one. The
    // sentinels lie beyond any coordinate, so far-out points still count.
    int left = std::numeric_limits<int>::max(), top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min(), bottom = std::numeric_limits<int>::min();
    bool Empty() const { return left > right || top > bottom; }
};

MarkedFrame FrameMarked(std::span<const ActRecord> records, const ViewTransform& view);

}  // namespace canvora::act
