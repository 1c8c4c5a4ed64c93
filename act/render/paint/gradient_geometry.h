// Where a gradient paint lies on the target: the linear gradient's start and
// direction, the radial gradient's centre and radii, each sized from half the
// diagonal of the shape's box, and the ramp index they give a pixel. Pixel
// positions are the column and the stored row (rows counted from the bottom).
#pragma once

#include <cstdint>

#include "act/format/act_records.h"
#include "act/render/edge_list.h"
#include "act/render/shape_transform.h"

namespace canvora::act {

// What the gradient set-up needs of the shape and the target.
struct GradientFrame {
    double halfDiagonal = 0;     // half the shape box's diagonal in pixels
    int centreColumn = 0;        // of the shape's edge-list bounds
    int centreStoredRow = 0;
    double angle = 0;            // the shape's own angle, radians
};

// halfDiagonal from the box (point units) through the shape's and the view's
// scales, halved and brought to pixels by shift; the centre from the edge
// bounds (subsample units, rows top-down) of a target of targetHeight rows.
GradientFrame MeasureGradientFrame(const ActShape& shape, const ShapePlacement& placement,
                                   const ViewTransform& view, const EdgeBounds& bounds, int shift,
                                   int targetHeight);

// The linear gradient's parameters in ramp units: index 0 at the start, the
// ramp length at the end, positions before and after held to those.
struct LinearGradient {
    std::int64_t startX = 0, startY = 0;
    std::int64_t directionX = 0, directionY = 0;  // (end - start) times the length
    std::int64_t squaredLength = 0;               // of end - start
    int length = 0;                               // ramp length, 0..4096

    // params: angle (units of 0.02453125 radian, added to the shape's), centre
    // offsets x and y and the length, in percent of the half diagonal.
    static LinearGradient Place(const ActGradient& gradient, const GradientFrame& frame);
    // Computed in 64 bits: the products of a long gradient overflow 32.
    int Index(int x, int storedRow) const;
};

struct RadialGradient {
    double centreX = 0, centreY = 0;
    std::int64_t radiusX = 0, radiusY = 0;  // 0 when the ellipse is flat
    double cosine = 1, sine = 0;
    int length = 0;                         // ramp length: the larger radius, at most 4096

    // params: angle, centre offsets x and y, radii x and y (percent of the
    // half diagonal, plus one pixel).
    static RadialGradient Place(const ActGradient& gradient, const GradientFrame& frame);
    int Index(int x, int storedRow) const;
};

// The edge-distance ramp's index for a pixel whose subsamples measured count
// relative distances (ten-thousandths of the half-width) summing to
// relativeSum: the mean distance over the length, 0 .. length - 1, read from
// the other end for an interior-only paint (mode 2). 0 without a measure.
int EdgeRampIndex(int count, std::int64_t relativeSum, int length, int paintMode);

inline constexpr int kEdgeRampLength = 256;

}  // namespace canvora::act
