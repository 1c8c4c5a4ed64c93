/*
 * Turns cursor gestures into edits of a small array of ellipses. Hover runs the hit test and
 * stores the mode and the selected loop; Press, Drag and Release act on that stored state without
 * testing again, so a Hover must come before the press. Edits are kept in grid coordinates, while
 * the outlines and handles are cached in client coordinates and must be rebuilt after each change
 * of a spot or of the frame. Moves and turns start from the copy taken at the press, so rounding
 * does not pile up during a drag.
 */
#include "host/layout/focus_editor.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "host/layout/angle_table.h"

namespace canvora::host {

namespace {

constexpr double kLoopTurn = 6.28;  // the turn the fitted directions and the outlines step through
// Even, so the direction opposite a is a + 128 for the lower half.
constexpr int kDirections = 256;
constexpr int kHandleReach = 10;    // a handle answers below this Manhattan distance
constexpr double kFlattest = 0.01;  // a stored ratio of 0 would make every hit test NaN

// 0 against an empty frame or copy, which a layout can leave mid-gesture.
int Scaled(long long value, int numerator, int denominator) {
    return denominator > 0 ? static_cast<int>(value * numerator / denominator) : 0;
}

}  // namespace

FocusHoverLook FocusLookOf(int hitMode, bool full) {
    if (hitMode == kFocusDraw) return full ? FocusHoverLook{0, 318} : FocusHoverLook{173, 317};
    if (hitMode == kFocusMove) return {174, 319};
    if (hitMode >= kFocusHandle && hitMode < kFocusRotate) return {175, 320};
    if (hitMode == kFocusRotate) return {176, 321};
    return {};
}

int FocusFrame::GridX(int x) const { return Scaled(static_cast<long long>(x) - left, analysisWidth, width); }

// Flips the rows: with top 0, height 100 and an analysis height of 200, client row 99 gives 0 and
// row 0 gives 198.
int FocusFrame::GridY(int y) const {
    // One mapping for every use: the hit test and the edits agree on the row.
    return Scaled(static_cast<long long>(top) + height - 1 - y, analysisHeight, height);
}

void FocusEditor::SetFrame(const FocusFrame& frame) {
    frame_ = frame;
    for (int i = 0; i < count_; ++i) MakeOutline(i);
}

// A null pointer counts as no spots. The array must not be the editor's own, because spots_ is
// cleared before the copy. A gesture under way is dropped, so the release that follows reports no
// change.
void FocusEditor::SetSpots(int count, const FocusSpot* spots) {
    count_ = spots ? std::clamp(count, 0, kMaxFocusSpots) : 0;
    spots_ = {};
    std::copy(spots, spots + count_, spots_.begin());
    stroke_.clear();
    dragging_ = dragOutside_ = false;
    selected_ = -1;
    // The modes above drawing need a selected loop, and there is none now.
    if (hitMode_ > kFocusDraw) hitMode_ = kFocusDraw;
    for (int i = 0; i < count_; ++i) MakeOutline(i);
}

bool FocusEditor::RemoveAll() {
    if (count_ == 0) return false;
    SetSpots(0, nullptr);
    return true;
}

FocusEditor::Hit FocusEditor::HitTest(FocusPoint p) const {
    // Tested before the unarmed mode: leaving the frame is what ends that mode, since Hover then
    // stores kFocusOutside and the next test inside the frame goes on to the loops.
    if (!frame_.Usable() || !frame_.Contains(p)) return {kFocusOutside, -1};
    if (hitMode_ == kFocusUnarmed) return {kFocusUnarmed, -1};
    Hit hit{kFocusDraw, -1};
    long long best = LLONG_MAX;
    const int x = frame_.GridX(p.x), y = frame_.GridY(p.y);
    for (int i = 0; i < count_; ++i) {
        const FocusSpot& s = spots_[i];
        const double u = x - s.centreX, v = y - s.centreY;
        // Turns the offset into the ellipse's own axes and stretches the short one, so t is 0 at
        // the centre and 1 on the rim. The signs of the sine allow for an angle measured with y
        // downwards and grid rows counted upwards. For length 100, ratio 0.5 and angle 0, a point
        // 25 rows above the centre has b = 50 and t = 1.
        const double a = u * s.cosAngle - v * s.sinAngle;
        const double b = (u * s.sinAngle + v * s.cosAngle) / std::max(s.ratio, kFlattest);
        const double t = std::sqrt(a * a + b * b) / std::max(s.length / 2, 1);
        const long long area = static_cast<long long>(s.length) * s.width;
        // The rim answers up to a fifth beyond the ellipse. Only loops that are hit reach the line
        // that lowers best, so a small loop elsewhere cannot shut out a larger one under the
        // cursor.
        if (t > 1.2 || area >= best) continue;
        best = area;
        // The smaller loop answers for itself: its middle ring draws a new
        // loop even inside a larger loop's middle.
        hit = {kFocusDraw, i};
        if (t <= 0.5) {
            hit.mode = kFocusMove;
        } else if (t >= 0.9) {
            // Turning is the rim's default; a handle replaces it. Handles are compared in client
            // pixels, so their reach on the screen does not depend on the analysis size.
            hit.mode = kFocusRotate;
            for (int k = 0; k < 4; ++k) {
                const FocusPoint h = handles_[i][k];
                if (std::abs(p.x - h.x) + std::abs(p.y - h.y) < kHandleReach) {
                    hit.mode = kFocusHandle + k;
                    break;
                }
            }
        }
    }
    return hit;
}

bool FocusEditor::Hover(FocusPoint p) {
    const Hit hit = HitTest(p);
    // Off all loops the last selection stays.
    if (hit.spot >= 0) selected_ = hit.spot;
    const bool changed = hit.mode != hitMode_;
    hitMode_ = hit.mode;
    return changed;
}

// A second press during a drag is ignored, so the starting point and the saved spot remain those
// of the first.
void FocusEditor::Press(FocusPoint p) {
    if (dragging_) return;
    dragging_ = true;
    changed_ = false;
    press_ = p;
    if (hitMode_ == kFocusDraw) stroke_.clear();
    if (hitMode_ >= kFocusMove && selected_ >= 0 && selected_ < count_) {
        dragStart_ = spots_[selected_];
        dragOutside_ = false;
    }
}

bool FocusEditor::Drag(FocusPoint p) {
    if (!dragging_ || !frame_.Usable()) return false;
    if (hitMode_ == kFocusDraw) {
        // Repeated positions are skipped and a stroke at its limit stops growing, though the
        // release still fits what was gathered.
        if (static_cast<int>(stroke_.size()) < kLongestStroke && !Full() && (stroke_.empty() || stroke_.back() != p))
            stroke_.push_back(p);
        return stroke_.size() >= 2;
    }
    if (hitMode_ < kFocusMove || selected_ < 0 || selected_ >= count_) return false;
    if (hitMode_ == kFocusMove)
        MoveSpot(p);
    else if (hitMode_ == kFocusRotate)
        RotateSpot(p);
    else
        DragHandle(p);
    // Handles and outline must follow the edited spot, as both the drawing and the next hit test
    // read them.
    MakeOutline(selected_);
    return true;
}

bool FocusEditor::Release() {
    if (!dragging_) return false;
    dragging_ = false;
    if (!frame_.Usable()) {
        // The frame went while the button was down: what it would place is unknown.
        stroke_.clear();
        dragOutside_ = false;
        return changed_;
    }
    // Full() also keeps count_ inside the array for the write below. A click without movement
    // still adds a loop, because FitLoop falls back to the press point.
    if (hitMode_ == kFocusDraw && !Full()) {
        spots_[count_] = FitLoop(stroke_, press_);
        MakeOutline(count_);
        ++count_;
        changed_ = true;
    }
    stroke_.clear();
    // Deletion waits for the release, so a loop dragged out and back in again survives.
    if (hitMode_ == kFocusMove && dragOutside_) {
        RemoveSpot(selected_);
        changed_ = true;
    }
    dragOutside_ = false;
    return changed_;
}

// Fits in client pixels first: the mean of the points is the centre, the longest pair of opposite
// reaches gives the long axis and its direction, and the extent across it gives the short one. The
// result is then converted to the grid.
FocusSpot FocusEditor::FitLoop(const std::vector<FocusPoint>& drawn, FocusPoint press) const {
    // Eight equal points have no reach in any direction, so both axes fall back to kSmallestAxis.
    const std::vector<FocusPoint> stroke = drawn.size() < 8 ? std::vector<FocusPoint>(8, press) : drawn;
    long long sumX = 0, sumY = 0;
    for (const FocusPoint& p : stroke) {
        sumX += p.x;
        sumY += p.y;
    }
    const long long n = static_cast<long long>(stroke.size());
    const int cx = static_cast<int>(sumX / n), cy = static_cast<int>(sumY / n);
    std::array<int, kDirections> reach{};
    for (const FocusPoint& p : stroke) {
        const int dx = p.x - cx, dy = p.y - cy;
        // The direction indexes reach, so it has to lie in 0 to 255. Each direction keeps its
        // farthest point.
        int& r = reach[VectorAngle(dx, dy)];
        r = std::max(r, static_cast<int>(std::sqrt(double(dx) * dx + double(dy) * dy)));
    }
    int axis = 0, across = 0;
    for (int a = 0; a < kDirections / 2; ++a) {
        // Sums both sides of the centre: reaches of 60 in direction 10 and 40 in direction 138
        // make an axis of 100. On a tie the lower direction stays.
        if (reach[a] + reach[a + 128] > across) {
            across = reach[a] + reach[a + 128];
            axis = a;
        }
    }
    const int longAxis = std::max(across, kSmallestAxis);
    const double angle = axis * kLoopTurn / 255;
    const double cosAngle = std::cos(angle), sinAngle = std::sin(angle);
    // The width is the loop's reach straight across its long axis on either
    // side: the widest of the nearby directions would take a slanted chord
    // and make every fitted ellipse fatter than the loop drawn.
    double left = 0, right = 0;
    for (const FocusPoint& p : stroke) {
        // Signed distance from the long axis. Each side keeps its own maximum, so a loop lying
        // unevenly about its centre still gets its full width.
        const double d = -(p.x - cx) * sinAngle + (p.y - cy) * cosAngle;
        left = std::max(left, -d);
        right = std::max(right, d);
    }
    const int shortAxis = std::max(static_cast<int>(left + right), kSmallestAxis);

    const FocusFrame& f = frame_;
    const int half = longAxis / 2;
    const int hx = static_cast<int>(half * cosAngle), hy = static_cast<int>(half * sinAngle);
    FocusSpot spot{};
    spot.x1 = f.GridX(cx + hx);
    spot.y1 = f.GridY(cy + hy);
    spot.x2 = f.GridX(cx - hx);
    spot.y2 = f.GridY(cy - hy);
    spot.centreX = f.GridX(cx);
    spot.centreY = f.GridY(cy);
    spot.length = Scaled(longAxis, f.analysisWidth, f.width);
    spot.width = Scaled(shortAxis, f.analysisHeight, f.height);
    spot.angle = angle;
    spot.ratio = static_cast<double>(shortAxis) / longAxis;
    spot.cosAngle = cosAngle;
    spot.sinAngle = sinAngle;
    return spot;
}

// Rebuilds the ends and the ratio after an edit, so centre, length, width, cosine and sine must be
// set first. Rows count upwards while the angle is measured with y downwards, hence the opposite
// signs: for half = 50, cosine 0.6 and sine 0.8, the first end lies 30 columns right of the centre
// and 40 rows below it.
void FocusEditor::SetEnds(FocusSpot& s) const {
    const int half = s.length / 2;
    const int hx = static_cast<int>(half * s.cosAngle), hy = static_cast<int>(half * s.sinAngle);
    s.x1 = s.centreX + hx;
    s.y1 = s.centreY - hy;
    s.x2 = s.centreX - hx;
    s.y2 = s.centreY + hy;
    s.ratio = s.length > 0 ? static_cast<double>(s.width) / s.length : 0;
}

// Adds the whole travel since the press to the saved spot, with the vertical part negated because
// grid rows count upwards.
void FocusEditor::MoveSpot(FocusPoint p) {
    const FocusFrame& f = frame_;
    const int dx = Scaled(static_cast<long long>(p.x) - press_.x, f.analysisWidth, f.width);
    const int dy = -Scaled(static_cast<long long>(p.y) - press_.y, f.analysisHeight, f.height);
    FocusSpot s = dragStart_;
    s.x1 += dx, s.x2 += dx, s.centreX += dx;
    s.y1 += dy, s.y2 += dy, s.centreY += dy;
    // Tests the square around a circle on the longer axis, so a slanted loop may count as inside a
    // little longer than its outline shows. With length 50 and centreX = -30, the right side is at
    // -5 and the loop is outside; touching the border still counts as inside.
    const int r = std::max(s.length, s.width) / 2;
    dragOutside_ = !(s.centreX + r >= 0 && s.centreX - r <= f.analysisWidth && s.centreY + r >= 0 &&
                     s.centreY - r <= f.analysisHeight);
    if (dx != 0 || dy != 0) changed_ = true;
    spots_[selected_] = s;
}

void FocusEditor::DragHandle(FocusPoint p) {
    const int handle = hitMode_ - kFocusHandle;
    const FocusSpot& start = dragStart_;
    // The axis of the handle through the centre, in the grid (rows upwards).
    const double ux = handle % 2 == 0 ? start.cosAngle : start.sinAngle;
    const double uy = handle % 2 == 0 ? -start.sinAngle : start.cosAngle;
    const double s = ProjectionParameter(frame_.GridX(p.x), frame_.GridY(p.y), start.centreX, start.centreY,
                                         start.centreX + ux, start.centreY + uy);
    // The centre stays put and both ends move, so the distance along the axis is doubled: 30
    // pixels from the centre make a size of 60. The absolute value lets the cursor cross the
    // centre.
    const int size = static_cast<int>(2 * std::abs(s) * std::hypot(ux, uy));
    FocusSpot spot = spots_[selected_];
    int& axis = handle % 2 == 0 ? spot.length : spot.width;
    // Leaves the last accepted size in place and does not mark a change.
    if (size <= kSmallestAxis || size == axis) return;
    axis = size;
    SetEnds(spot);
    changed_ = true;
    spots_[selected_] = spot;
}

void FocusEditor::RotateSpot(FocusPoint p) {
    const FocusFrame& f = frame_;
    const FocusSpot& start = dragStart_;
    // Brings the centre back to client coordinates, the inverse of GridX and GridY up to rounding,
    // because the cursor angles are measured there.
    const double cx = f.left + Scaled(start.centreX, f.width, f.analysisWidth);
    const double cy = f.top + f.height - 1 - Scaled(start.centreY, f.height, f.analysisHeight);
    FocusSpot spot = start;
    // Adds the angle swept since the press, so the loop does not jump to the cursor when grabbed.
    // Pressed right of the centre and dragged to straight below it, the loop turns by a quarter,
    // about 1.57.
    spot.angle = std::atan2(p.y - cy, p.x - cx) - std::atan2(press_.y - cy, press_.x - cx) + start.angle;
    spot.cosAngle = std::cos(spot.angle);
    spot.sinAngle = std::sin(spot.angle);
    SetEnds(spot);
    if (p != press_) changed_ = true;
    spots_[selected_] = spot;
}

void FocusEditor::RemoveSpot(int i) {
    if (i < 0 || i >= count_) return;
    // Closes the gap and keeps the order. Outlines and handles share the index, so they are
    // rebuilt below for the spots that moved down.
    std::copy(spots_.begin() + i + 1, spots_.begin() + count_, spots_.begin() + i);
    --count_;
    spots_[count_] = FocusSpot{};
    selected_ = -1;
    if (hitMode_ > kFocusDraw) hitMode_ = kFocusDraw;
    for (int k = 0; k < count_; ++k) MakeOutline(k);
}

// Converts one spot to client coordinates for drawing and for the handle test. Without a usable
// frame the old outline stays until SetFrame rebuilds it.
void FocusEditor::MakeOutline(int i) {
    const FocusFrame& f = frame_;
    if (!f.Usable()) return;
    const FocusSpot& s = spots_[i];
    const int sx = Scaled(s.centreX, f.width, f.analysisWidth);
    const int sy = Scaled(s.centreY, f.height, f.analysisHeight);
    const int longAxis = Scaled(s.length, f.width, f.analysisWidth);
    const int shortAxis = static_cast<int>(longAxis * s.ratio);
    const auto screen = [&](int px, int py) { return FocusPoint{f.left + px, f.top + f.height - 1 - py}; };
    // With 99 steps to the turn, the hundredth point falls back on about the first and closes the
    // outline.
    const double step = kLoopTurn / 99;
    const double cs = std::cos(step), sn = std::sin(step);
    double x = longAxis / 2.0, y = 0;
    for (FocusPoint& point : outlines_[i]) {
        // Turns a point on a circle by one step without calling sine and cosine again. The new x
        // waits in nx because the new y still needs the old x.
        const double nx = x * cs - y * sn;
        y = y * cs + x * sn;
        x = nx;
        point = screen(static_cast<int>(x * s.cosAngle + y * s.ratio * s.sinAngle + sx),
                       static_cast<int>(sy - x * s.sinAngle + y * s.ratio * s.cosAngle));
    }
    const int a = longAxis / 2, b = shortAxis / 2;
    const int hx = static_cast<int>(a * s.cosAngle), hy = static_cast<int>(a * s.sinAngle);
    const int wx = static_cast<int>(b * s.sinAngle), wy = static_cast<int>(b * s.cosAngle);
    // The order is a rule: HitTest adds the index to kFocusHandle, and DragHandle takes even
    // indexes for the long axis and odd ones for the short.
    handles_[i] = {screen(sx + hx, sy - hy), screen(sx + wx, sy + wy), screen(sx - hx, sy + hy),
                   screen(sx - wx, sy - wy)};
}

}  // namespace canvora::host
