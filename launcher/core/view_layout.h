// Where an image view puts its picture: the two display modes, the selection
// frame, and the sizes the child window is fitted to. Pure functions of
// sizes; the view widget only calls them.
//
// Terms: the picture is w x h image pixels; the view's client area is
// cw x ch pixels. In Full mode the view's logical space is the picture's
// w x h stretched over the whole client area (x' = x * cw / w, y' likewise),
// so a picture rectangle in logical units is a band of the client after that
// mapping. In Actual mode one picture pixel is one client pixel, shifted by
// the scroll position. Integer arithmetic truncates toward zero and products
// are taken in 64 bits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "launcher/core/image_limits.h"

namespace canvora::launcher {

// a * b / c in 64 bits, truncated toward zero and held to int; 0 for c = 0.
int MulDiv(std::int64_t a, std::int64_t b, std::int64_t c);

// left and top inclusive, right and bottom exclusive, unless said otherwise.
struct LayoutRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const LayoutRect&) const = default;
};

// The largest centred part of rect with the aspect w : h, each side at least
// 1; rect itself when it is empty or w or h is not positive.
LayoutRect FitRectAspect(const LayoutRect& rect, int w, int h);

// Full mode: the picture rectangle in logical units, the two bands beside it
// that take the button face (empty when the aspects agree), and where the
// picture lands in the client area.
struct FullLayout {
    LayoutRect picture;
    LayoutRect bands[2];
    LayoutRect displayed;
};
// Nothing sensible (all empty) unless w, h, cw and ch are positive.
FullLayout LayOutFull(int w, int h, int cw, int ch);

// Full mode draws from a reduced copy when the picture is shown smaller than
// it is: the copy's size, FitRectAspect of the client area measured in device
// pixels, when that is narrower or lower than the picture rectangle; nothing
// when the picture is shown at its size or enlarged (drawn from the image).
std::optional<PictureSize> FullPreviewSize(const FullLayout& layout, int w, int h, int deviceCw, int deviceCh);

// Actual mode: the part of the picture shown (source rows in storage order,
// as the bitmap holds them) and where it goes in the client area, for the
// scroll position (px, py). A picture narrower (lower) than the client shows
// whole at the left (top); the rest of the client takes the button face.
struct ActualLayout {
    LayoutRect source;
    LayoutRect target;
    LayoutRect displayed;
};
ActualLayout LayOutActual(int w, int h, int cw, int ch, int px, int py);

// The picture rectangle (logical units) mapped to client pixels by the
// mode's logical space: x * cw / w, y * ch / h. In Actual mode (cw, ch = w, h)
// this is the identity.
LayoutRect LogicalToClient(const LayoutRect& logical, int w, int h, int cw, int ch);

// The selection frame in logical units, corners inclusive (right and bottom
// are the last pixel's position): picture rectangle d, picture w x h,
// selection with right and bottom exclusive.
LayoutRect SelectionFrame(const LayoutRect& d, int w, int h, const ImageRect& selection);

// The zoom of a view: 100 in Actual mode; in Full mode the client width over
// the picture width when the picture spans the client's width (displayed
// starts at the left edge), else the heights.
double ZoomPercent(bool full, const LayoutRect& displayed, int w, int h, int cw, int ch);

// The scroll extent of Full mode after the picture changed size at zoom
// percent: trunc(w * percent / 100) x trunc(h * percent / 100).
PictureSize KeepZoomSize(int w, int h, double percent);

// The client size a Full view is fitted to: the picture fitted into the
// frame's client (fw x fh) when the picture is larger than the MDI client
// (mw x mh) either way, else the picture's own size.
PictureSize FullFitSize(int w, int h, int mw, int mh, int fw, int fh);

// A child window's client size after it is fitted to a view of extent size:
// exactly that size, or with shrinkOnly a side only when the client is larger
// than the extent (a smaller client keeps its side and scrolls).
PictureSize ResizeClientToFit(PictureSize client, PictureSize extent, bool shrinkOnly);

// The frame size of an Actual view whose picture is larger than the MDI
// client (mw x mh) either way: the picture's size held to the MDI client,
// grown by what the frame's decoration takes at that size (clientOf answers
// the view's client size inside a frame size) wherever the sum still fits.
PictureSize ActualFrameSize(int w, int h, int mw, int mh,
                            const std::function<PictureSize(PictureSize frame)>& clientOf);

// What a frame of frameSize leaves to a scroll view's picture: the frame size
// less its decoration, less a scroll bar (barExtent thick) for each direction
// the content does not fit (a bar can make the other one needed).
PictureSize ScrollViewClient(PictureSize frameSize, PictureSize decoration, int barExtent, PictureSize content);

// Where the next document window opens in an MDI client of w x h: each one
// a step lower and to the right of the one before (step: the height of a
// window's title bar), starting again at the top left before the cascade
// reaches half the client's smaller side. open is how many windows are open.
PictureSize CascadePosition(int open, int step, int w, int h);

// The scroll position Actual mode returns to: the one remembered on entering
// Full mode, when it is set (both >= 0) and inside the picture and the view
// has the size it had then.
std::optional<PictureSize> ReturnScroll(PictureSize remembered, int w, int h, PictureSize viewNow,
                                        PictureSize viewThen);

}  // namespace canvora::launcher
