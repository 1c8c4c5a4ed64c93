// Pens: ink strokes of a round or chisel nib along a curve, their edge
// ragged where the ink runs into the paper's fibres: one stroke, or a hatch
// of a few strokes side by side, each as a hand draws it a little shorter,
// longer or further along than its neighbour. A textured pen also carries
// the ink's own structure: darker where ink pools along the edges and where
// the nib is lifted, lighter grain where it runs thin.
#pragma once

#include <cstdint>

#include "tools/brushes/brush_path.h"
#include "tools/brushes/brush_planes.h"

namespace canvora::tools {

struct PenRecipe {
    int width = 0;
    int height = 0;
    Curve curve;              // the stroke's path in fractions of the box
    Nib nib;                  // sizes in pixels
    double startPressure = 1; // nib size at the start and the end, against the middle
    double endPressure = 1;
    double ragged = 0.3;      // how far the edge is broken (0 clean .. 1 torn)
    double fibre = 2.5;       // size of the paper fibres that break the edge, pixels
    bool textured = true;     // carries a texture plane
    double dryNib = 0;        // share of the stroke's end where the nib runs dry (textured pens)
    int strokes = 1;          // strokes side by side: a hatch
    double strokeGap = 0;     // between neighbouring strokes' middles, pixels across the path
    double strokeWander = 0;  // how unevenly a hatch's strokes start, end and lie (0 ruled .. 1 loose)
    std::uint32_t seed = 1;
};

BrushPlanes MakePenBrush(const PenRecipe& recipe);

}  // namespace canvora::tools
