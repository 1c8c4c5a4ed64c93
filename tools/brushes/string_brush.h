// Strings: a long thin twisted thread laid on the canvas, thinning toward
// both ends, where it frays into a few strands, with loose fibres standing
// off it. The texture is the twist: slanted light and dark stripes over a
// round thread, light along its middle and dark at its sides.
#pragma once

#include <cstdint>

#include "tools/brushes/brush_path.h"
#include "tools/brushes/brush_planes.h"

namespace canvora::tools {

struct StringRecipe {
    int width = 0;
    int height = 0;
    Curve curve;           // the thread's path in fractions of the box
    double thickness = 8;  // pixels, in the middle
    double twist = 6;      // pixels between twist stripes
    double fray = 0.1;     // share of the length at each end that frays
    int fibres = 12;       // loose fibres along the thread
    std::uint32_t seed = 1;
};

BrushPlanes MakeStringBrush(const StringRecipe& recipe);

}  // namespace canvora::tools
