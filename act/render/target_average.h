// The colour of a picture under a shape, as an editor samples it: the
// target's pixels that the shape covers fully, summed. The shape is placed
// by the view from the source rectangle onto the destination at 2 x 2
// subsamples per pixel. The target is only read.
#pragma once

#include <cstdint>

#include "act/format/act_records.h"
#include "act/render/shape_transform.h"
#include "imaging/image.h"

namespace canvora::act {

struct ColourSums {
    std::int64_t blue = 0, green = 0, red = 0;
    std::int64_t count = 0;  // pixels summed
};

// Nothing is summed unless the target is a valid 24-bit image.
ColourSums SumTargetUnder(const ActShape& shape, int paintMode, const ViewRect& source,
                          const ViewRect& destination, const Image& target);

}  // namespace canvora::act
