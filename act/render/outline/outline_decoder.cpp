/*
 * Draws shape outlines by listening to the outline walk: AddShapeOutline fills an edge list that
 * is then dropped, while its calls to Walk do the drawing. Decode first measures the marked
 * records, then outlines the chosen shapes, and draws the frame last, over them. Take draws the
 * lines; Reach, called at the stored points, changes the pen or adds markers. Each drawing routine
 * holds a PenScope, so nested pen changes unwind in order, also when the canvas throws.
 */
#include "act/render/outline/outline_decoder.h"

#include <algorithm>

#include "act/render/edge_list.h"
#include "act/render/shape_outline.h"
#include "platform/message_hook.h"

namespace canvora::act {

namespace {

CanvasPoint At(const OutlinePoint& p) { return {p.x, p.y}; }

}  // namespace

// Draws what the outline walk takes, and switches pens or draws markers as
// it passes the stored points.
class OutlineDecoder::Walk : public OutlineWatcher {
public:
    Walk(OutlineDecoder& decoder, bool marked) : decoder_(decoder), marked_(marked) {}

    // A marked shape keeps its pen, since DrawCurve puts it back after each marker. For the others
    // pen_ mirrors the canvas's pen, so a run of points of one type selects it once; it starts as
    // the pen DecodeShape has just selected.
    void Reach(const PathPoint& previous, const PathPoint& current) override {
        if (!(decoder_.modes_ & kOutlineAllMode)) return;
        if (marked_) {
            decoder_.DrawCurve(previous, current);
            return;
        }
        const OutlinePen pen = current.type == PathPoint::kCorner ? OutlinePen::kCornerStretch : OutlinePen::kOutline;
        if (pen != pen_) {
            decoder_.canvas_->SelectPen(pen);
            pen_ = pen;
        }
    }
    void Take(const OutlinePoint* from, const OutlinePoint& point) override {
        // The first point of a subpath has nothing before it, so there is no line to draw yet.
        if (from) decoder_.canvas_->Line(At(*from), At(point));
    }

private:
    OutlineDecoder& decoder_;
    bool marked_;
    OutlinePen pen_ = OutlinePen::kOutline;
};

void OutlineDecoder::Decode(std::span<const ActRecord> records, const ViewTransform& view) {
    // Cleared first, so a failure while measuring leaves an empty frame and not the one of an
    // earlier call.
    marked_ = MarkedFrame{};
    try {
        marked_ = FrameMarked(records, view);
        for (const ActRecord& record : records) {
            if (!record.shape) continue;
            const bool marked = record.IsMarked();
            if (record.paint && !marked && !(modes_ & kOutlineAllMode)) continue;
            DecodeShape(*record.shape, marked, view);
        }
        if (marked_.count > 0 && (modes_ & kFrameMarkedMode)) DrawFrame();
    } catch (...) {
        platform::ShowMessageBox("Act", "Error / Decode()", platform::MessageIcon::Warning);
    }
}

void OutlineDecoder::DecodeShape(const ActShape& shape, bool marked, const ViewTransform& view) {
    if (!canvas_) return;
    // Remembers the caller's pen before the walk starts switching, so whichever pen the walk ends
    // on is undone.
    const PenScope pen(*canvas_, marked ? OutlinePen::kMarkedOutline : OutlinePen::kOutline);
    Walk walk(*this, marked);
    EdgeList edges;
    AddShapeOutline(edges, shape, view, &walk);
}

void OutlineDecoder::DrawCurve(const PathPoint& previous, const PathPoint& current) {
    if (!canvas_) return;
    const PenScope pen(*canvas_, OutlinePen::kMarker);
    // No view is applied here: both points must already be in target pixels, as the walk passes
    // them.
    const OutlinePoint point = ToOutlinePoint(current.x, current.y, current.width);
    if (previous.type == PathPoint::kControl || current.type == PathPoint::kControl)
        canvas_->Line(At(ToOutlinePoint(previous.x, previous.y, previous.width)), At(point));
    // A half-width of 1 gives radius 3, one of 7 gives 7.
    const int radius = std::max(kMinimumMarkerRadius, point.w);
    canvas_->Ellipse({point.x - radius, point.y - radius, point.x + radius, point.y + radius});
}

void OutlineDecoder::DrawFrame() {
    // Marked records without a shape leave nothing to frame.
    if (!canvas_ || marked_.Empty()) return;
    const PenScope pen(*canvas_, OutlinePen::kMarkedFrame);
    const CanvasPoint corners[4] = {
        {marked_.left, marked_.top}, {marked_.right, marked_.top},
        {marked_.right, marked_.bottom}, {marked_.left, marked_.bottom}};
    for (int i = 0; i < 4; ++i) canvas_->Line(corners[i], corners[(i + 1) % 4]);
}

}  // namespace canvora::act
