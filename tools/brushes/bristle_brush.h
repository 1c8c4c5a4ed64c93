// Bristle brushes: one stroke of a loaded flat brush. Parallel hairs in
// clumps, each with its own load; the stroke starts with a rounded touch,
// runs drier toward its end, where the hairs break up and stop at uneven
// lengths. The texture carries the hair grooves, the uneven mixing, the paint
// heaped where the brush touched down and the ridges it pushes up along its
// sides. A stroke may be laid at an angle and swept along an arc.
#pragma once

#include <cstdint>

#include "tools/brushes/brush_planes.h"

namespace canvora::tools {

struct BristleRecipe {
    int length = 0;       // along the stroke, pixels
    int breadth = 0;      // across the stroke
    bool upright = false; // the stroke runs along the rows (the brush is taller than wide)
    double angle = 0;     // degrees the stroke is turned from the x axis (counter-clockwise), upright or not
    double bend = 0;      // sweep of the arc: its middle's distance off the chord, a share of the length (+ left)
    double hairPitch = 4;     // pixels between hair centres
    double clumpHairs = 4;    // hairs per clump on average
    double hairWidth = 0.5;   // width of a hair's trace against the pitch: wider hairs leave fewer gaps
    double loadSpread = 0.5;  // 0 every hair equally loaded .. 1 very uneven
    double dryFrom = 0.5;     // where along the stroke the hairs start to run dry (0..1)
    double dryness = 0.5;     // how much of each hair is broken by the end (0..1)
    double raggedEnd = 0.15;  // share of the length over which the hair ends spread
    double softEdge = 0;      // paint thinning toward the sides and the start, a share of the half breadth (0: none)
    double grooves = 0.4;     // depth of the hair grooves in the texture (0..1)
    double heap = 0.35;       // paint heaped where the brush touched down (texture, 0..1)
    double sideRidges = 0;    // paint pushed up along the stroke's sides (texture, 0..1)
    double mixing = 0.25;     // unevenly mixed paint across the stroke (texture, 0..1)
    int texturePercent = 100;
    std::uint32_t seed = 1;
};

BrushPlanes MakeBristleBrush(const BristleRecipe& recipe);

}  // namespace canvora::tools
