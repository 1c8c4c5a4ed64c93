/*
 * Turns pointer positions into changes of a picture's selection. ClientToPicture maps the point,
 * HitTest names what lies under it, and StartBand, MoveBand and ReleaseBand take the drag from
 * press to result. Nothing is stored here: the drag and the remembered size travel through
 * arguments and results. A Band includes its right and bottom edges while a selection excludes
 * them, so each conversion takes off or adds 1.
 */
#include "launcher/core/selection_band.h"

#include <algorithm>
#include <cstdlib>

namespace canvora::launcher {

// With a picture 4000 wide shown 800 wide from left 100, x = 300 gives 4000 * 200 / 800 = 1000.
// Points beyond the displayed rectangle map outside the picture; they are not clamped until
// ReleaseBand.
std::optional<PicturePoint> ClientToPicture(int x, int y, bool full, const LayoutRect& displayed, int width,
                                            int height, int scrollX, int scrollY) {
    if (!full) return PicturePoint{x + scrollX, y + scrollY};
    if (displayed.Width() <= 0 || displayed.Height() <= 0) return std::nullopt;
    // 64 bits: a picture side times a client coordinate passes the int range.
    const long long px = static_cast<long long>(width) * (x - displayed.left) / displayed.Width();
    const long long py = static_cast<long long>(height) * (y - displayed.top) / displayed.Height();
    return PicturePoint{static_cast<int>(px), static_cast<int>(py)};
}

HitType HitTest(bool shift, bool full, bool partShown, const ImageRect& selection, int width, int height,
                const std::optional<PicturePoint>& point) {
    if (!shift) return !full && partShown ? kHitScroll : kHitNothing;
    if (!point) return kHitNothing;
    // A selection of the whole picture counts as none, so the drag draws a new one instead of
    // moving or resizing it.
    if (selection.left == 0 && selection.top == 0 && selection.right == width && selection.bottom == height)
        return kHitNewSelection;
    const int x = point->x, y = point->y;
    if (x < selection.left || x > selection.right || y < selection.top || y > selection.bottom)
        return kHitNewSelection;
    // The third keeps opposite edge zones apart in small selections: 30 wide gives 10, leaving a
    // middle to grab, while 90 wide gives the full 16.
    const int e = std::min(16, selection.Width() / 3);
    const int f = std::min(16, selection.Height() / 3);
    const bool nearLeft = std::abs(x - selection.left) <= e;
    const bool nearRight = std::abs(x - selection.right) <= e;
    // Top and bottom are tested before the sides, so that a point near two edges is taken as a
    // corner.
    if (std::abs(y - selection.top) <= f) return nearLeft ? kHitTopLeft : nearRight ? kHitTopRight : kHitTop;
    if (std::abs(y - selection.bottom) <= f)
        return nearLeft ? kHitBottomLeft : nearRight ? kHitBottomRight : kHitBottom;
    if (nearLeft) return kHitLeft;
    if (nearRight) return kHitRight;
    const bool inside = selection.left < x && x < selection.right && selection.top < y && y < selection.bottom;
    return inside ? kHitMove : kHitNewSelection;
}

BandDrag StartBand(HitType kind, bool ctrl, PicturePoint point, const ImageRect& selection, int rememberedWidth,
                   int rememberedHeight) {
    BandDrag drag;
    drag.kind = kind;
    drag.press = point;
    if (ctrl) {
        // A remembered width of 100 pressed at x = 200 spans 150 to 249, which is 100 pixels with
        // both edges included.
        const int left = point.x - rememberedWidth / 2;
        const int top = point.y - rememberedHeight / 2;
        drag.kind = kHitMove;
        drag.start = {left, top, left + rememberedWidth - 1, top + rememberedHeight - 1};
    } else if (kind == kHitNewSelection) {
        drag.start = {point.x, point.y, point.x, point.y};
    } else {
        drag.start = {selection.left, selection.top, selection.right - 1, selection.bottom - 1};
    }
    drag.band = drag.start;
    return drag;
}

// Moves and side drags add the whole distance since the press to the starting edges, so repeated
// calls build up no error. Edges that the kind doesn't touch come from drag.band.
Band MoveBand(const BandDrag& drag, PicturePoint point) {
    const int dx = point.x - drag.press.x, dy = point.y - drag.press.y;
    Band band = drag.band;
    const Band& s = drag.start;
    switch (drag.kind) {
        case kHitMove: band = {s.left + dx, s.top + dy, s.right + dx, s.bottom + dy}; break;
        case kHitTop: band.top = s.top + dy; break;
        case kHitBottom: band.bottom = s.bottom + dy; break;
        case kHitLeft: band.left = s.left + dx; break;
        case kHitRight: band.right = s.right + dx; break;
        // Corners jump to the pointer itself, whereas sides keep the distance they had from it at
        // the press.
        case kHitTopLeft: band.left = point.x, band.top = point.y; break;
        case kHitTopRight: band.right = point.x, band.top = point.y; break;
        case kHitBottomLeft: band.left = point.x, band.bottom = point.y; break;
        // The moving corner may cross the fixed one, leaving left greater than right; ReleaseBand
        // puts them in order.
        case kHitNewSelection:
        case kHitBottomRight: band.right = point.x, band.bottom = point.y; break;
        default: break;
    }
    return band;
}

BandRelease ReleaseBand(const Band& band, int width, int height) {
    BandRelease release;
    const long long w = std::llabs(static_cast<long long>(band.right) - band.left) + 1;
    const long long h = std::llabs(static_cast<long long>(band.bottom) - band.top) + 1;
    // The distance between two ints can exceed the int range, so the size is capped at 2^30.
    release.rememberedWidth = static_cast<int>(std::min<long long>(w, 1 << 30));
    release.rememberedHeight = static_cast<int>(std::min<long long>(h, 1 << 30));
    // The size is already remembered at this point. Without a pixel to hold to, the clamps below
    // would have an upper bound under their lower one.
    if (width < 1 || height < 1) return release;
    const int left = std::clamp(band.left, 0, width - 1), right = std::clamp(band.right, 0, width - 1);
    const int top = std::clamp(band.top, 0, height - 1), bottom = std::clamp(band.bottom, 0, height - 1);
    // A difference of 15 means 16 pixels, measured after clamping: a band from -10 to 10 shrinks
    // to 0..10 and is too small.
    if (std::abs(right - left) >= 15 && std::abs(bottom - top) >= 15)
        release.selection = ImageRect{std::min(left, right), std::min(top, bottom), std::max(left, right) + 1,
                                      std::max(top, bottom) + 1};
    else if (band.left == band.right && band.top == band.bottom)
        release.selection = ImageRect{0, 0, width, height};
    return release;
}

}  // namespace canvora::launcher
