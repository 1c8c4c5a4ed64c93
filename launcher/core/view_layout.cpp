/*
 * Works out where a picture appears in its view and how large the windows around it become. Full
 * mode goes through LayOutFull, whose picture rectangle then decides in FullPreviewSize whether a
 * reduced copy is needed; Actual mode goes through LayOutActual with the scroll position. Both map
 * logical units to the client through LogicalToClient, and most of the scaling rests on MulDiv.
 * Nothing is kept between calls, so callers pass in remembered values such as the scroll position.
 */
#include "launcher/core/view_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace canvora::launcher {

namespace {

int Truncated(double value) {
    if (!std::isfinite(value)) return 0;
    // Converting a double outside int's range is undefined, so it is clamped first; infinities and
    // NaN have already become 0.
    return static_cast<int>(std::clamp(value, double{INT32_MIN}, double{INT32_MAX}));
}

}  // namespace

int MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    if (c == 0) return 0;
    // Only the quotient is clamped. The product itself must fit 64 bits, which two int factors
    // always do.
    return static_cast<int>(std::clamp<std::int64_t>(a * b / c, INT32_MIN, INT32_MAX));
}

LayoutRect FitRectAspect(const LayoutRect& rect, int w, int h) {
    if (rect.IsEmpty() || w <= 0 || h <= 0) return rect;
    const int rw = rect.Width(), rh = rect.Height();
    int nw = rw, nh = rh;
    // The side that is too long for the aspect is shortened. A 200 x 100 rectangle at 1 : 1 keeps
    // height 100, takes width 100 and starts 50 from the left.
    if (static_cast<double>(rw) / rh > static_cast<double>(w) / h)
        nw = std::max(1, MulDiv(w, rh, h));
    else
        nh = std::max(1, MulDiv(h, rw, w));
    const int left = rect.left + (rw - nw) / 2;
    const int top = rect.top + (rh - nh) / 2;
    return {left, top, left + nw, top + nh};
}

FullLayout LayOutFull(int w, int h, int cw, int ch) {
    FullLayout out;
    if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) return out;
    const double ri = static_cast<double>(w) / h;
    const double rc = static_cast<double>(cw) / ch;
    if (rc > ri) {
        // The picture is narrowed in logical units so that the stretch to the client restores its
        // shape. A 400 x 400 picture in an 800 x 400 client gets 400 * 1 / 2 = 200 units, from 100
        // to 300, which land on client pixels 200 to 600.
        const int j = Truncated(w * ri / rc);
        const int u = (w - j) / 2;
        out.bands[0] = {0, 0, u, h};
        // The second band runs to the full width, so it takes the odd unit when the remainder does
        // not halve evenly.
        out.bands[1] = {u + j, 0, w, h};
        out.picture = {u, 0, u + j, h};
    } else {
        const int k = Truncated(h * rc / ri);
        const int v = (h - k) / 2;
        out.bands[0] = {0, 0, w, v};
        out.bands[1] = {0, v + k, w, h};
        out.picture = {0, v, w, v + k};
    }
    out.displayed = LogicalToClient(out.picture, w, h, cw, ch);
    return out;
}

std::optional<PictureSize> FullPreviewSize(const FullLayout& layout, int w, int h, int deviceCw, int deviceCh) {
    const LayoutRect fitted = FitRectAspect({0, 0, deviceCw, deviceCh}, w, h);
    if (fitted.IsEmpty()) return std::nullopt;
    // This compares device pixels with picture units; one smaller side is enough to ask for a
    // copy.
    if (fitted.Width() < layout.picture.Width() || fitted.Height() < layout.picture.Height())
        return PictureSize{fitted.Width(), fitted.Height()};
    return std::nullopt;
}

ActualLayout LayOutActual(int w, int h, int cw, int ch, int px, int py) {
    ActualLayout out;
    if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) return out;
    LayoutRect source{0, 0, w, h};
    LayoutRect logical{0, 0, w, h};
    if (cw < w) {
        // The scroll position is used unchecked; it must keep the shown part inside the picture.
        source.left = logical.left = px;
        source.right = logical.right = px + cw;
    }
    if (ch < h) {
        logical.top = py;
        logical.bottom = py + ch;
        // Storage holds the bottom row first, so the rows are mirrored. With a picture 100 high, a
        // client 40 high and scroll 10, logical rows 10 to 50 are stored rows 50 to 90.
        source.top = h - ch - py;
        source.bottom = h - py;
    }
    // The logical space scrolls only in a direction the picture overflows.
    const int sx = cw < w ? px : 0;
    const int sy = ch < h ? py : 0;
    out.source = source;
    out.target = {logical.left - sx, logical.top - sy, logical.right - sx, logical.bottom - sy};
    out.displayed = LogicalToClient({0, 0, w, h}, w, h, cw, ch);
    return out;
}

LayoutRect LogicalToClient(const LayoutRect& r, int w, int h, int cw, int ch) {
    return {MulDiv(r.left, cw, w), MulDiv(r.top, ch, h), MulDiv(r.right, cw, w), MulDiv(r.bottom, ch, h)};
}

LayoutRect SelectionFrame(const LayoutRect& d, int w, int h, const ImageRect& s) {
    const int dw = d.Width(), dh = d.Height();
    // The last pixel is scaled rather than the exclusive edge. With a picture 50 wide shown 100
    // wide from x 100, a selection from 10 to 20 gives 120 and 100 + 19 * 2 = 138.
    return {d.left + MulDiv(s.left, dw, w), d.top + MulDiv(s.top, dh, h), d.left + MulDiv(s.right - 1, dw, w),
            d.top + MulDiv(s.bottom - 1, dh, h)};
}

double ZoomPercent(bool full, const LayoutRect& displayed, int w, int h, int cw, int ch) {
    if (!full || w <= 0 || h <= 0) return 100.0;
    if (displayed.left == 0) return cw * 100.0 / w;
    return ch * 100.0 / h;
}

PictureSize KeepZoomSize(int w, int h, double percent) {
    return {Truncated(w * percent * 0.01), Truncated(h * percent * 0.01)};
}

PictureSize FullFitSize(int w, int h, int mw, int mh, int fw, int fh) {
    if (w <= 0 || h <= 0) return {};
    if (w <= mw && h <= mh) return {w, h};
    if (fw <= 0 || fh <= 0) return {};
    // The tighter side takes the frame's full length: 2000 x 1000 in 800 x 600 becomes 800 x 400.
    if (static_cast<double>(w) / h > static_cast<double>(fw) / fh) return {fw, MulDiv(h, fw, w)};
    return {MulDiv(w, fh, h), fh};
}

PictureSize ResizeClientToFit(PictureSize client, PictureSize extent, bool shrinkOnly) {
    PictureSize out = extent;
    if (shrinkOnly) {
        if (client.width <= extent.width) out.width = client.width;
        if (client.height <= extent.height) out.height = client.height;
    }
    return out;
}

PictureSize ActualFrameSize(int w, int h, int mw, int mh,
                            const std::function<PictureSize(PictureSize frame)>& clientOf) {
    PictureSize frame{std::min(mw, w), std::min(mh, h)};
    const PictureSize client = clientOf(frame);
    // What the frame loses to decoration is measured once, at the size before growth. With 1000
    // available, a picture 500 wide whose client is 484 gets a frame of 516; one of 990 would need
    // 1006 and stays at 990.
    const int dw = frame.width - client.width;
    const int dh = frame.height - client.height;
    PictureSize out = frame;
    if (dw > 0 && frame.width + dw <= mw) out.width += dw;
    if (dh > 0 && frame.height + dh <= mh) out.height += dh;
    return out;
}

PictureSize ScrollViewClient(PictureSize frameSize, PictureSize decoration, int barExtent, PictureSize content) {
    PictureSize inner{std::max(0, frameSize.width - decoration.width),
                      std::max(0, frameSize.height - decoration.height)};
    bool horizontal = false, vertical = false;
    // A bar taken for one direction can make the other one needed; bars are
    // only ever added, so this settles within three rounds.
    for (bool changed = true; changed;) {
        // Content of 120 x 90 in 100 x 100 with bars of 16 first needs the horizontal bar; that
        // leaves a height of 84, so the second round adds the vertical one. The third changes
        // nothing and the result is 84 x 84.
        const bool needH = content.width > inner.width - (vertical ? barExtent : 0);
        const bool needV = content.height > inner.height - (horizontal ? barExtent : 0);
        changed = needH != horizontal || needV != vertical;
        horizontal = needH;
        vertical = needV;
    }
    return {std::max(0, inner.width - (vertical ? barExtent : 0)),
            std::max(0, inner.height - (horizontal ? barExtent : 0))};
}

PictureSize CascadePosition(int open, int step, int w, int h) {
    if (step <= 0 || open <= 0) return {0, 0};
    // At least one place is kept so the remainder below never divides by zero. An 800 x 600 client
    // with step 24 has 300 / 24 = 12 places, so 13 open windows give an offset of 24.
    const int places = std::max(1, std::min(w, h) / 2 / step);
    const int offset = open % places * step;
    return {offset, offset};
}

std::optional<PictureSize> ReturnScroll(PictureSize remembered, int w, int h, PictureSize viewNow,
                                        PictureSize viewThen) {
    // Here width and height carry the x and y of a position, and a negative one means none was
    // remembered.
    if (remembered.width < 0 || remembered.height < 0) return std::nullopt;
    if (remembered.width >= w || remembered.height >= h) return std::nullopt;
    if (!(viewNow == viewThen)) return std::nullopt;
    return remembered;
}

}  // namespace canvora::launcher
