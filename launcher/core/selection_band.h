// The mouse on a picture window: what a point is over (the hit type that
// chooses the cursor and the drag), and the selection band a Shift-drag
// draws, in picture pixels, with what its release makes of the selection.
#pragma once

#include <optional>

#include "imaging/scale/image_rect.h"
#include "launcher/core/view_layout.h"

namespace canvora::launcher {

enum HitType {
    kHitNothing = 0,
    kHitNewSelection = 1,
    kHitMove = 2,
    kHitTop = 3,
    kHitBottom = 4,
    kHitLeft = 5,
    kHitRight = 6,
    kHitTopLeft = 7,
    kHitTopRight = 8,
    kHitBottomLeft = 9,
    kHitBottomRight = 10,
    kHitScroll = 11,
};

struct PicturePoint {
    int x = 0;
    int y = 0;
    bool operator==(const PicturePoint&) const = default;
};

// The client point (x, y) in picture pixels: in Full mode through the
// displayed rectangle, in Actual mode plus the scroll position. Nothing in
// Full mode when the displayed rectangle has no area (a tiny window).
std::optional<PicturePoint> ClientToPicture(int x, int y, bool full, const LayoutRect& displayed, int width,
                                            int height, int scrollX, int scrollY);

// What the point is over. Without Shift: nothing, or kHitScroll in Actual
// mode when the window shows only part of the picture. With Shift: a new
// selection, the selection's inside, or one of its edges or corners within
// min(16, a third of its side) pixels. point is in picture pixels; without
// one (no mapping) the hit is kHitNothing.
HitType HitTest(bool shift, bool full, bool partShown, const ImageRect& selection, int width, int height,
                const std::optional<PicturePoint>& point);

// A band's edges, inclusive, in picture pixels.
struct Band {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Band&) const = default;
};

struct BandDrag {
    HitType kind = kHitNothing;
    PicturePoint press;
    Band start;  // the edges at the press
    Band band;   // the edges now
};

// The press of a Shift-drag of kind at point. With Ctrl a band of the
// remembered size is centred on the point and dragged whole; otherwise the
// band starts as the selection (a new one as the point itself).
BandDrag StartBand(HitType kind, bool ctrl, PicturePoint point, const ImageRect& selection, int rememberedWidth,
                   int rememberedHeight);
// The band with the pointer at point.
Band MoveBand(const BandDrag& drag, PicturePoint point);

struct BandRelease {
    // The new selection, or nothing when it stays.
    std::optional<ImageRect> selection;
    int rememberedWidth = 0;  // the band's size, stored whatever it selects
    int rememberedHeight = 0;
};
// What a released band makes: its size remembered; its edges held to the
// picture; a band of at least 16 x 16 pixels selects, a click (one point)
// selects all, anything else leaves the selection.
BandRelease ReleaseBand(const Band& band, int width, int height);

}  // namespace canvora::launcher
