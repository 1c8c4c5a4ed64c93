// Pastel sticks: one stroke of a stick's tip or of its side laid flat, with
// a crumbly edge and loose crumbs beside it. The stick lands firmly and
// lifts off toward the end of the stroke, where it leaves less pigment. The
// hole plane is the paper's grain: a fine tooth whose valleys the stick
// skips, so the paper shows through; where the stick presses lightly (its
// edges, the lifting end) the same valleys open wider, since the hole is
// subtracted from a weaker shape. The hole plane keeps part of its own
// scale when the brush is reduced (the hole percent), so the grain stays
// fine and visible on small strokes.
#pragma once

#include <cstdint>

#include "tools/brushes/brush_path.h"
#include "tools/brushes/brush_planes.h"

namespace canvora::tools {

struct PastelRecipe {
    int size = 0;             // the brush is square
    Curve curve;              // the stroke's path in fractions of the size
    Nib nib;                  // the stick's tip (round) or its side (chisel), pixels
    double crumble = 0.45;    // how far the edge is broken
    double grainSize = 4;     // size of the paper grain, pixels
    double grainCover = 0.3;  // share of the stroke the grain leaves open under light pressure
    double lift = 0.4;        // share of the stroke, at its end, over which the stick lifts off
    double liftWeight = 0.55; // pigment left at the very end, against the stroke's body
    bool textured = false;    // carries a texture plane: the pigment dragged along the stroke
    int holePercent = 100;
    std::uint32_t seed = 1;
};

BrushPlanes MakePastelBrush(const PastelRecipe& recipe);

}  // namespace canvora::tools
