// A document shape as edges: its stored points placed by the shape's own
// angle, shear, scales and translation and by the view, each subpath walked
// by the outline builder (open shapes keep their ends apart).
#pragma once

#include "act/format/act_records.h"
#include "act/render/edge_list.h"
#include "act/render/shape_transform.h"

namespace canvora::act {

ShapePlacement PlacementOf(const ActShape& shape);

// Adds every subpath of the shape to the edge list; the watcher (if any)
// follows the walk.
void AddShapeOutline(EdgeList& edges, const ActShape& shape, const ViewTransform& view,
                     OutlineWatcher* watcher = nullptr);

}  // namespace canvora::act
