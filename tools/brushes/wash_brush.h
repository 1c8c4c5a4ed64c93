// Wash brushes and the glaze: watercolour laid with a soft flat brush. A
// band of thin paint with soft, slightly wavering edges where the pigment
// gathers into a darker rim, blooms inside, a rounded touch and a dry,
// streaked end; the glaze is one broad soft pool of it. The texture is the
// pigment's granulation, the blooms and the rim.
#pragma once

#include <cstdint>

#include "tools/brushes/brush_planes.h"

namespace canvora::tools {

struct WashRecipe {
    int length = 0;        // along the stroke (the glaze: its width)
    int breadth = 0;       // across it (the glaze: its height)
    bool upright = false;  // the stroke runs along the rows
    bool pool = false;     // the glaze: one soft pool instead of a stroke
    double body = 0.75;    // paint in the middle of the wash (0..1)
    double rim = 0.25;     // extra pigment in the rim
    int texturePercent = 100;
    std::uint32_t seed = 1;
};

BrushPlanes MakeWashBrush(const WashRecipe& recipe);

}  // namespace canvora::tools
