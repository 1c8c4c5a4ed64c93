// Back from subsample units to a shape's own point units, for an editor that
// picks or drags points: the inverse of a shape's combined matrix, and the
// plain affine step both directions use.
#pragma once

#include <optional>

#include "act/render/shape_transform.h"

namespace canvora::act {

struct PlanePoint {
    double x = 0, y = 0, width = 0;
};

// (m00 x + m01 y + m02, m10 x + m11 y + m12) and the width times the factor.
PlanePoint ApplyMatrix(const ShapeMatrix& m, const PlanePoint& p);

// The matrix that undoes m; its width factor undoes m's (1 when m's is 0).
// None when m flattens the plane (a scale of 0) or is not finite: the caller
// then has no inverse, never a stale one from another shape.
std::optional<ShapeMatrix> InvertShapeMatrix(const ShapeMatrix& m);

}  // namespace canvora::act
