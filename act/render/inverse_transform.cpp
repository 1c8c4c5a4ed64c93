/*
 * Carries a point and its width through an affine matrix, and builds the matrix that undoes this,
 * or none when no finite inverse exists.
 */
#include "act/render/inverse_transform.h"

#include <cmath>

namespace canvora::act {

PlanePoint ApplyMatrix(const ShapeMatrix& m, const PlanePoint& p) {
    return {m.m00 * p.x + m.m01 * p.y + m.m02, m.m10 * p.x + m.m11 * p.y + m.m12, m.widthFactor * p.width};
}

std::optional<ShapeMatrix> InvertShapeMatrix(const ShapeMatrix& m) {
    const double determinant = m.m00 * m.m11 - m.m01 * m.m10;
    if (determinant == 0 || !std::isfinite(determinant)) return std::nullopt;
    ShapeMatrix inverse;
    inverse.m00 = m.m11 / determinant;
    inverse.m01 = -m.m01 / determinant;
    inverse.m10 = -m.m10 / determinant;
    inverse.m11 = m.m00 / determinant;
    // The translation is undone through the inverted linear part, which must be ready by now:
    // scale 2 with shift 10 inverts to scale 0.5 with shift -5, taking 14 back to 2.
    inverse.m02 = -(inverse.m00 * m.m02 + inverse.m01 * m.m12);
    inverse.m12 = -(inverse.m10 * m.m02 + inverse.m11 * m.m12);
    // A zero factor cannot be undone, so widths then pass unchanged.
    inverse.widthFactor = m.widthFactor != 0 ? 1 / m.widthFactor : 1.0;
    // A tiny but nonzero determinant can still overflow the quotients.
    for (const double v : {inverse.m00, inverse.m01, inverse.m02, inverse.m10, inverse.m11, inverse.m12,
                           inverse.widthFactor})
        if (!std::isfinite(v)) return std::nullopt;
    return inverse;
}

}  // namespace canvora::act
