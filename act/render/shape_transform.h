// From document units to subsample units: the view maps the document's
// source rectangle onto a destination rectangle (its centre onto the
// destination's centre), and each shape's own angle, shear, scales and
// translation are combined with it into one matrix for the outline walk.
#pragma once

#include "act/render/outline_builder.h"

namespace canvora::act {

struct ViewRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct ViewTransform {
    double scaleX = 1, scaleY = 1, meanScale = 1, offsetX = 0, offsetY = 0;

    // The rendering view: the destination covers (right - left) << shift
    // columns and (bottom - top) << shift rows from its left, top corner. A
    // source of no width or height gives scale 1, centred on the destination.
    static ViewTransform ForRendering(const ViewRect& source, const ViewRect& destination, int shift);
};

// A shape's placement (angle in radians) as its record stores it.
struct ShapePlacement {
    double angle = 0, shear = 0, widthScale = 1, scaleX = 1, scaleY = 1, translateX = 0, translateY = 0;
};

struct ShapeMatrix {
    double m00 = 1, m01 = 0, m02 = 0, m10 = 0, m11 = 1, m12 = 0, widthFactor = 1;

    static ShapeMatrix Combine(const ShapePlacement& shape, const ViewTransform& view);
    // A stored point (x, y in -8192..8191, width in width units) mapped to
    // subsample units.
    PathPoint Map(int type, int x, int y, int width) const {
        return {type, m00 * x + m01 * y + m02, m10 * x + m11 * y + m12, width * widthFactor};
    }
};

}  // namespace canvora::act
