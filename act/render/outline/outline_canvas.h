// What the outline drawing of an act editor draws on: a small canvas of act's
// own, so act links no windowing library. A window's canvas (or the picture
// canvas of image_outline_canvas.h) draws with pens chosen by their role.
// Coordinates are target pixels, rows top-down.
#pragma once

namespace canvora::act {

enum class OutlinePen {
    kDefault,        // the canvas's own pen, before any role was selected
    kMarkedOutline,  // outlines of the records marked in the editor
    kMarker,         // control-point markers
    kOutline,        // outlines, and curve stretches when corners are told apart
    kCornerStretch,  // stretches at corner points
    kMarkedFrame,    // the frame round the marked records
};

struct CanvasPoint {
    int x = 0, y = 0;
};

struct CanvasBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class OutlineCanvas {
public:
    virtual ~OutlineCanvas() = default;
    // Draws with `pen` from now on; returns the pen selected before.
    virtual OutlinePen SelectPen(OutlinePen pen) = 0;
    virtual void Line(CanvasPoint from, CanvasPoint to) = 0;
    // The ellipse whose extremes touch the box's edges.
    virtual void Ellipse(CanvasBox box) = 0;
};

// Selects a pen for a scope and selects the one before again when it ends,
// also when drawing failed (a canvas that fails again then is left as it is).
class PenScope {
public:
    PenScope(OutlineCanvas& canvas, OutlinePen pen) : canvas_(canvas), previous_(canvas.SelectPen(pen)) {}
    ~PenScope() {
        try {
            canvas_.SelectPen(previous_);
        } catch (...) {
        }
    }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    OutlineCanvas& canvas_;
    OutlinePen previous_;
};

}  // namespace canvora::act
