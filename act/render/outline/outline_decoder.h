// The outline drawing of an act editor: every shape's centre line drawn onto
// a canvas, markers on the points of the marked records, and a frame round
// them. The view places shapes in target pixels (build it with
// ViewTransform::ForRendering at shift 0). Nothing is filled, lit or
// textured; a decoder without a canvas draws nothing.
#pragma once

#include <span>

#include "act/format/act_records.h"
#include "act/render/marked_frame.h"
#include "act/render/outline/outline_canvas.h"
#include "act/render/shape_transform.h"

namespace canvora::act {

// The renderer's mode bits that steer the drawing.
inline constexpr int kFrameMarkedMode = 0x02;  // frame the marked records after decoding
inline constexpr int kOutlineAllMode = 0x04;   // outline painted shapes too, with point markers

// Markers are circles of the point's half-width, never smaller than this.
inline constexpr int kMinimumMarkerRadius = 3;

class OutlineDecoder {
public:
    explicit OutlineDecoder(OutlineCanvas* canvas, int modes = kFrameMarkedMode) : canvas_(canvas), modes_(modes) {}

    // Outlines each record's shape that has no paint, is marked, or every
    // shape with kOutlineAllMode; then, with kFrameMarkedMode, frames the
    // marked records' points with the frame pen. Any failure inside is shown
    // as "Error / Decode()" (caption "Act") and ends the drawing.
    void Decode(std::span<const ActRecord> records, const ViewTransform& view);
    // One shape's outline, subpath by subpath as the rendering walks it: the
    // marked pen for a marked record, else the outline pen; with
    // kOutlineAllMode an unmarked record's corner stretches take the corner
    // pen, and each point of a marked record gets DrawCurve.
    void DecodeShape(const ActShape& shape, bool marked, const ViewTransform& view);
    // The marker of a point: a marker-pen line from the point before when
    // either of the two is a control point, and a circle round the point.
    void DrawCurve(const PathPoint& previous, const PathPoint& current);

    // Marked records and the box of their points, as the last Decode found.
    const MarkedFrame& Marked() const { return marked_; }

private:
    class Walk;
    void DrawFrame();

    OutlineCanvas* canvas_;
    int modes_;
    MarkedFrame marked_;
};

}  // namespace canvora::act
