/*
 * Maps a shape's stored points through one combined matrix and feeds them to the outline builder,
 * which asks for each point by index as it walks a subpath.
 */
#include "act/render/shape_outline.h"

#include "act/render/outline_builder.h"

namespace canvora::act {

// Map passes the stored type through unchanged, so both sets of constants must agree.
static_assert(PathPoint::kCorner == kCornerPoint && PathPoint::kControl == kControlPoint,
              "the outline walk reads the stored point types");

// Filled by position: the order must match ShapePlacement's fields, which are all doubles.
ShapePlacement PlacementOf(const ActShape& shape) {
    return {shape.angle, shape.shear, shape.widthScale, shape.scaleX, shape.scaleY, shape.translateX,
            shape.translateY};
}

void AddShapeOutline(EdgeList& edges, const ActShape& shape, const ViewTransform& view, OutlineWatcher* watcher) {
    const ShapeMatrix matrix = ShapeMatrix::Combine(PlacementOf(shape), view);
    OutlineBuilder builder(edges);
    builder.Watch(watcher);
    for (std::size_t s = 0; s < shape.subpaths.size(); ++s) {
        const int subpath = static_cast<int>(s);
        builder.WalkSubpath(static_cast<int>(shape.subpaths[s].size()), !shape.IsOpen(), [&](int i) {
            const ActPathPoint p = shape.PointAt(subpath, i);
            return matrix.Map(p.type, p.x, p.y, p.w);
        });
    }
}

}  // namespace canvora::act
