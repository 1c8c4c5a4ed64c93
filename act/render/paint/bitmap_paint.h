// The bitmap paint: a picture of its own laid over a rectangle of the shape's
// point coordinates (the unmasked x and y the outline is drawn from), so that
// it turns, shears, scales and moves with the shape.
//
// A target pixel finds its bitmap pixel through the inverse of the shape's
// transform combined with the view: that is the mapping that put the shape's
// outline on the target, so only this inverse makes the bitmap follow the
// shape on screen (the shape transform alone would leave the view's scale
// and offset in, and the bitmap would drift from its outline with every
// other view or target size). The pixel's centre is mapped, and the bitmap
// cell holding that point is read: cells are counted with floor, so a point
// a fraction outside the rectangle is outside.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "act/render/paint/color_ramp.h"
#include "act/render/shape_transform.h"

namespace canvora::act {

class BitmapPaint {
public:
    // data: the paint's bytes (width, height, rectangle, then width x height
    // pixels of blue, green, red, alpha, bottom row first), copied.
    // toSubsamples: the shape's combined
    // matrix. False when the data does not hold the pixels its sizes promise
    // (nothing is then drawn); a rectangle of no width or height, or a matrix
    // without an inverse, is valid and paints transparent black.
    bool Prepare(std::span<const std::uint8_t> data, const ShapeMatrix& toSubsamples, int shift, int targetHeight);
    // The bitmap's colour at the centre of target pixel (x, stored row);
    // transparent black outside the rectangle.
    RampColour At(int x, int storedRow) const;

private:
    std::vector<std::uint8_t> pixels_;
    std::int64_t width_ = 0, height_ = 0;
    double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    std::optional<ShapeMatrix> toPoints_;
    int shift_ = 0;
    int targetHeight_ = 0;
};

}  // namespace canvora::act
