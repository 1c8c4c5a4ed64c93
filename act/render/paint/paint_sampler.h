// The colour side of a record's paint: for every covered pixel of its shape,
// the colour and alpha the paint kind gives it, and the height term of a
// gradient. Lighting, textures and writing the pixel are the caller's.
//
// Kinds: 0 pass-through (the row's running colour), 1 flat, 10 linear
// gradient, 11 radial gradient, 20 edge-distance ramp, 50 random pick, 100
// bitmap; any other kind draws nothing. A paint whose data is too short for
// its kind, or whose counts and sizes name nothing to draw, draws nothing
// too; whatever a paint holds, nothing is read outside it.
#pragma once

#include <cstdint>
#include <vector>

#include "act/format/act_records.h"
#include "act/render/edge_list.h"
#include "act/render/paint/bitmap_paint.h"
#include "act/render/paint/color_ramp.h"
#include "act/render/paint/gradient_geometry.h"
#include "act/render/paint/random_pick.h"
#include "act/render/shape_transform.h"

namespace canvora::act {

// One pixel's paint: colour, alpha (0..255) and the gradient height term.
struct PaintedPixel { int red = 0, green = 0, blue = 0, alpha = 0, heightTerm = 0; };

// What a paint needs of the shape being drawn.
struct ShapeFrame {
    EdgeBounds bounds;          // the shape's edge-list bounds, subsample units, rows top-down
    ShapePlacement placement;   // the shape's own transform
    ViewTransform view;
    int shift = 0;
    int targetWidth = 0, targetHeight = 0;
};

class PaintSampler {
public:
    // Ramp, geometry and reseed for the record's paint; paintMode is the record's effective mode.
    void Prepare(const ActPaint& paint, int paintMode, const ActShape& shape, const ShapeFrame& frame);
    // The colour part of one pixel (x, stored row). inout holds the row's running colour on entry.
    // edgeCount/relativeSum: the pixel's edge-distance sums (0 when not measured).
    // false for a kind that draws nothing (colour 0, coverage 0).
    //
    // The pass-through kind keeps inout's colour and alpha: the caller puts
    // the pixel's coverage into inout.alpha first, which is its alpha. Every
    // other kind sets colour and alpha; heightTerm is the linear gradient's
    // position (0..255) and 0 for the other kinds.
    bool Sample(int x, int storedRow, int edgeCount, std::int64_t relativeSum, PaintedPixel& inout);
    // Whether the prepared paint reads the edge-distance sums (kind 20).
    bool NeedsEdgeDistance() const;

    // The prepared kind, and whether it draws anything at all.
    int Kind() const { return kind_; }
    bool Draws() const { return draws_; }

private:
    bool PrepareKind(const ActPaint& paint, const ActShape& shape, const ShapeFrame& frame);
    void Put(const RampColour& colour, PaintedPixel& out) const;

    int kind_ = kPassThrough;
    int paintMode_ = kStrokeAndInterior;
    bool draws_ = true;
    RampColour flat_;
    ColorRamp ramp_;
    LinearGradient linear_;
    // The linear gradient's height term at each index: a division per pixel
    // otherwise.
    std::vector<int> heightTerms_;
    RadialGradient radial_;
    RandomPick pick_;
    BitmapPaint bitmap_;
};

}  // namespace canvora::act
