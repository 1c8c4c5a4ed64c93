// The dry-brush filter: each pixel takes the mean colour of the smoothest of
// four short runs that start at it (right, down the stored rows, left, up),
// then is pushed away from the mean of the four runs' means through a
// contrast table. Smooth areas keep their colour, textured ones break into
// streaks that follow their own grain, as a nearly dry brush drags paint.
//
// A run is the pixel itself and the next pixels in its direction, cut at the
// canvas edge; its mean is the integer mean per channel, its spread the
// integer mean over its pixels of the squared differences from that mean,
// the three channels added. The first direction wins a tie. Integer
// arithmetic; divisions truncate.
#pragma once

#include <cstdint>
#include <limits>

#include "engine2/passes/pass_support.h"
#include "imaging/image.h"

namespace canvora::engine2 {

struct DryBrushRuns {
    // Longest run in pixels, the pixel itself included (1..255).
    int length = 4;
    // A smoothest run whose spread lies above this is refused: the runs are
    // halved and tried again, and a pixel whose halved runs (down to 2
    // pixels) are all refused keeps its own colour. The default takes the
    // first try whatever its spread.
    std::int64_t acceptSpread = std::numeric_limits<std::int64_t>::max();
};

// Filters source into destination (24-bit pictures of one size, not the
// same image); contrast is indexed by the distance of a channel from the
// mean of the run means. Reads the cancel word (null: none) after every row
// and stops there, leaving the rows not yet reached unwritten. 1 when every
// row was done; 0 when refused (sizes, depths, the same image) or stopped.
int DryBrushFilter(Image* destination, Image* source, const LevelTable& contrast, const DryBrushRuns& runs,
                   const int* cancel);

}  // namespace canvora::engine2
