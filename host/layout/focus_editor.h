// The focus-point editor over the adjust dialog's preview frame, without its
// window: up to eight elliptical focus loops around the subjects of the
// picture, measured in the analysis copy's pixels with rows counted from the
// bottom (as the painters read them). A loop drawn freehand is fitted to an
// ellipse; an ellipse is moved by its middle (off the picture: deleted), sized
// along either axis by its four handles and turned by its rim.
//
// Client coordinates are the dialog's, y downwards; angles are measured on
// the screen (y downwards), as base decodes them from the ends of the axis.
#pragma once

#include <array>
#include <vector>

#include "records/focus_spot.h"

namespace canvora::host {

struct FocusPoint {
    int x = 0, y = 0;
    bool operator==(const FocusPoint&) const = default;
};

// The preview frame in client coordinates and the grid the points live in.
struct FocusFrame {
    int left = 0, top = 0, width = 0, height = 0;
    int analysisWidth = 0, analysisHeight = 0;

    bool Usable() const { return width > 0 && height > 0 && analysisWidth > 0 && analysisHeight > 0; }
    bool Contains(FocusPoint p) const {
        return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
    }
    // The analysis pixel under a client point (rows from the bottom).
    int GridX(int x) const;
    int GridY(int y) const;
};

// What a press would do.
enum FocusHit : int {
    kFocusUnarmed = -1,  // the cursor has not yet left the frame since the dialog opened
    kFocusOutside = 0,
    kFocusDraw = 1,      // a new loop
    kFocusMove = 2,
    kFocusHandle = 3,    // 3 to 6: handles 0 to 3
    kFocusRotate = 7,
};

// What the cursor and the text line show for a hit mode: the cursor's
// resource (0: the arrow) and the string (0: none). With eight points a new
// loop is refused, and the arrow and string 318 say so.
struct FocusHoverLook {
    int cursor = 0;
    int text = 0;
};
FocusHoverLook FocusLookOf(int hitMode, bool full);

class FocusEditor {
public:
    static constexpr int kOutlinePoints = 100;
    static constexpr int kLongestStroke = 1000;
    static constexpr int kSmallestAxis = 10;  // a loop is never narrower; a drag to this or less does nothing
    using Outline = std::array<FocusPoint, kOutlinePoints>;
    using Handles = std::array<FocusPoint, 4>;  // 0 and 2 the long axis' ends, 1 and 3 the short axis'

    struct Hit {
        int mode = kFocusOutside;
        int spot = -1;  // the point a move, handle or turn acts on
    };

    // The frame after a layout; the outlines follow.
    void SetFrame(const FocusFrame& frame);
    // The points of the settings or of a settings file (at most eight).
    void SetSpots(int count, const FocusSpot* spots);
    bool RemoveAll();

    int Count() const { return count_; }
    const std::array<FocusSpot, kMaxFocusSpots>& Spots() const { return spots_; }
    bool Full() const { return count_ >= kMaxFocusSpots; }
    const FocusFrame& Frame() const { return frame_; }

    // What a press at p would do now. Where loops overlap the one of smaller
    // area wins (the earlier on a tie): near its middle it moves, on its rim
    // it turns or, within 9 pixels of a handle, sizes; in between a new loop.
    Hit HitTest(FocusPoint p) const;

    // The gestures, in order: the cursor moving without the button (true
    // when the hit mode changed), the press, each move with the button down
    // (true when the frame must be drawn again) and the release (true when
    // the points changed, so the preview follows).
    bool Hover(FocusPoint p);
    void Press(FocusPoint p);
    bool Drag(FocusPoint p);
    bool Release();

    int HitMode() const { return hitMode_; }
    int Selected() const { return selected_; }
    bool Dragging() const { return dragging_; }
    // A moved point wholly off the picture: the release deletes it.
    bool DragOutside() const { return dragOutside_; }
    // While the cursor is in an editing position the frame shows the
    // picture with the loops instead of the preview.
    bool Editing() const { return hitMode_ > kFocusOutside; }
    const std::vector<FocusPoint>& Stroke() const { return stroke_; }
    const Outline& OutlineOf(int i) const { return outlines_[i]; }
    const Handles& HandlesOf(int i) const { return handles_[i]; }

    // The ellipse fitted to a drawn loop; fewer than eight points make the
    // smallest loop, a circle at press.
    FocusSpot FitLoop(const std::vector<FocusPoint>& stroke, FocusPoint press) const;

private:
    void MakeOutline(int i);
    void MoveSpot(FocusPoint p);
    void DragHandle(FocusPoint p);
    void RotateSpot(FocusPoint p);
    void SetEnds(FocusSpot& spot) const;
    void RemoveSpot(int i);

    FocusFrame frame_;
    int count_ = 0;
    std::array<FocusSpot, kMaxFocusSpots> spots_{};
    std::array<Outline, kMaxFocusSpots> outlines_{};
    std::array<Handles, kMaxFocusSpots> handles_{};
    std::vector<FocusPoint> stroke_;
    int hitMode_ = kFocusUnarmed;
    int selected_ = -1;
    bool dragging_ = false;
    bool dragOutside_ = false;
    bool changed_ = false;
    FocusPoint press_;
    FocusSpot dragStart_{};
};

}  // namespace canvora::host
