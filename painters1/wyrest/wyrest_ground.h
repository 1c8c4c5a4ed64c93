// Wyrest's Ground: the canvas cut into colour regions by three focus levels,
// each region painted with its mean colour carrying the material's grain at
// its own angle, the borders towards regions less in focus darkened, and the
// result laid onto the canvas (shaded_ground_painter.h).
#pragma once

#include <array>

#include "engine1/expert_base1.h"

namespace canvora::painters1 {

// The step's values at the Touch and Base sliders: the colours and
// mode-filter passes of each focus level, the grain's weight (0..255), the
// edge strength (at least 0) and the edge factor.
struct WyrestGroundValues {
    std::array<int, 3> colours{}, merges{};
    int weight = 0;
    int edgeStrength = 0;
    double edgeFactor = 0;
};
WyrestGroundValues WyrestGroundAt(int touch, int base);

// How far a border's shadow reaches on a canvas of this diagonal:
// trunc(diagonal^0.3 x factor x 100), 1..20 pixels.
int WyrestShadowLength(int diagonal, double factor);

// The step: 1 done, 0 cancelled.
int WyrestGround(engine1::ExpertBase1& painter, int target);

}  // namespace canvora::painters1
