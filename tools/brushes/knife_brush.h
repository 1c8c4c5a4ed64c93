// Palette knives: the slab of paint a knife leaves when drawn flat over the
// canvas. A wedge from a broad heel to a narrower end, cut by the blade's
// sharp straight edges; the trailing side torn a little; the paint scraped
// thin in streaks toward the end. The texture holds the ridges the blade
// pushes up along its edges and where it lifts, and the scrape marks.
#pragma once

#include <cstdint>

#include "tools/brushes/brush_planes.h"

namespace canvora::tools {

struct KnifeRecipe {
    int length = 0;        // along the stroke, pixels
    int breadth = 0;       // across it, at the heel
    bool upright = false;  // the stroke runs along the rows
    double endBreadth = 0.4;  // breadth at the end as a share of the heel's
    double heelSlant = 0.08;  // slant of the heel edge as a share of the length
    double scrape = 0.6;      // how thin the paint is scraped toward the end (0..1)
    double ridge = 0.8;       // height of the ridges at the blade's edges (0..1)
    double angle = 0;         // the slab turned by degrees from the stroke's axis
    std::uint32_t seed = 1;
};

BrushPlanes MakeKnifeBrush(const KnifeRecipe& recipe);

}  // namespace canvora::tools
