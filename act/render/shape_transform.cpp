/*
 * Builds the two stages that take a document point to subsample units: a view made of scales and
 * an offset, then a matrix that folds a shape's placement into that view.
 */
#include "act/render/shape_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace canvora::act {

ViewTransform ViewTransform::ForRendering(const ViewRect& source, const ViewRect& destination, int shift) {
    // Two ints differ by less than 2^32, so a shift of at most 30 keeps the span below 2^62.
    shift = std::clamp(shift, 0, 30);
    // Last destination column and row, in 64 bits so no shift overflows.
    const double a = destination.left, b = destination.top;
    const double c = double((std::int64_t{destination.right} - destination.left) << shift) + destination.left - 1;
    const double d = double((std::int64_t{destination.bottom} - destination.top) << shift) + destination.top - 1;
    const double sourceWidth = double(source.right) - source.left;
    const double sourceHeight = double(source.bottom) - source.top;
    ViewTransform view;
    if (sourceWidth > 0 && sourceHeight > 0) {
        view.scaleX = (c - a + 1) / sourceWidth;
        view.scaleY = (d - b + 1) / sourceHeight;
    }
    view.meanScale = (view.scaleX + view.scaleY) / 2;
    // Centres are matched on the last column, not the right edge: 0..64 onto 0..64 at shift 0
    // gives 31.5 - 32 = -0.5.
    view.offsetX = (a + c) / 2 - view.scaleX * (double(source.left) + source.right) / 2;
    view.offsetY = (b + d) / 2 - view.scaleY * (double(source.top) + source.bottom) / 2;
    return view;
}

// A point is scaled, sheared along x, rotated, translated and then viewed, so the translation is
// scaled by the view but not by the shape's own scales.
ShapeMatrix ShapeMatrix::Combine(const ShapePlacement& s, const ViewTransform& v) {
    const double cosine = std::cos(s.angle), sine = std::sin(s.angle);
    ShapeMatrix m;
    m.m00 = v.scaleX * s.scaleX * cosine;
    m.m01 = v.scaleX * s.scaleY * (s.shear * cosine - sine);
    m.m02 = v.scaleX * s.translateX + v.offsetX;
    m.m10 = v.scaleY * s.scaleX * sine;
    m.m11 = v.scaleY * s.scaleY * (cosine + s.shear * sine);
    m.m12 = v.scaleY * s.translateY + v.offsetY;
    // The shape's scaleX and scaleY do not enter the width, so stretching a shape leaves its
    // band's width alone.
    m.widthFactor = s.widthScale * v.meanScale;
    return m;
}

}  // namespace canvora::act
