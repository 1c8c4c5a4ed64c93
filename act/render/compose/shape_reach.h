// Which target pixels a shape can reach, so that its layer holds only those:
// estimated from its points before anything is drawn, or taken from the
// bounds of its edge list. Boxes are in target pixels (stored rows) and cut
// to the target.
#pragma once

#include "act/format/act_records.h"
#include "act/render/compose/pixel_box.h"
#include "act/render/edge_list.h"
#include "act/render/shape_transform.h"

namespace canvora::act {

struct ReachSettings {
    int width = 0, height = 0;  // the target
    int shift = 0;
    bool wrap = false;  // what wraps can reach the whole target
};

// The pixels the shape's bands and interior can cover: every outline point
// and curve point lies within the points' hull, each widened by its width.
PixelBox ShapeReach(const ActShape& shape, const ViewTransform& view, const ReachSettings& settings);
// The pixels an edge list's bounds (subsample units, rows top-down) cover.
PixelBox EdgeReach(const EdgeBounds& bounds, const ReachSettings& settings);
// The box together with its copy moved by (dx, dy), and all between: what the
// shadows of its pixels can reach when the longest ends dx, dy away.
PixelBox SweptBy(const PixelBox& box, int dx, int dy, const PixelBox& target);

}  // namespace canvora::act
