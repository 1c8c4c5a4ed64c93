/*
 * Traces lines in a picture and paints them into one of the context's two canvases. Run marks a
 * field from the front canvas's luminance or from the region map, follows the marks into lines and
 * keeps them in the drawer; DrawAll paints what is kept there, so Run comes first. Painting turns
 * each line's points into a chain of discs with PenPath, rasterises it with PenCoverage and
 * changes the touched pixels by their coverage and the line's opacity.
 */
#include "engine2/trace/trace_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/color/color_models.h"
#include "engine/frame/cancel_word.h"
#include "engine/planes/image_plane.h"
#include "imaging/image_access.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {
namespace {

// A base stroke size of 2000 gives scale 1, 3000 gives 1.5.
constexpr double kScalePerStrokeSize = 0.0005;

// An 8-bit plane of the canvas size as a row-major copy, appended row by row
// so the plane is written once.
std::vector<std::uint8_t> PlaneOf(const Image* image, int w, int h) {
    if (!image || image->width != w || image->height != h || image->bitsPerPixel != 8)
        canvora::support::RaiseFailure(canvora::support::kBadParameters);
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(w) * h);
    const canvora::imaging::ImageAccess rows(image);
    for (int y = 0; y < h; ++y) out.insert(out.end(), rows.Row(y), rows.Row(y) + w);
    return out;
}

engine::PagedVector<std::uint8_t> LuminanceOf(const Image* image, int w, int h) {
    if (!image || image->width != w || image->height != h || image->bitsPerPixel != 24)
        canvora::support::RaiseFailure(canvora::support::kBadParameters);
    engine::PagedVector<std::uint8_t> out;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w));
    out.reserve(std::size_t(w) * h);
    const canvora::imaging::ImageAccess rows(image);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* p = rows.Row(y);
        // The weights sum to 256, so the shift keeps the result in 0..255: grey 160 stays 160.
        for (int x = 0; x < w; ++x, p += 3) row[x] = static_cast<std::uint8_t>((77 * p[2] + 151 * p[1] + 28 * p[0]) >> 8);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Drops a point less than a pixel (8 units) from the last kept disc on both axes, its radius
// included. This also removes the midpoint where one curve ends and the next starts.
void AddPoint(std::vector<PenDisc>& discs, int x, int y, int radius) {
    if (!discs.empty() && std::abs(discs.back().x - x) < 8 && std::abs(discs.back().y - y) < 8) return;
    discs.push_back({x, y, radius <= 0 ? 1 : radius});
}

}  // namespace

// The context is held by pointer, so it must outlive the drawer.
TraceDrawer::TraceDrawer(PaintContext* context) : context_(context) {
    if (!context_ || !context_->canvasA || !context_->canvasB)
        canvora::support::RaiseFailure(canvora::support::kBadParameters);
}

int TraceDrawer::Run(const TraceParams& params) {
    // An unknown mode leaves before anything is reset, so the lines of an earlier run stay
    // drawable.
    if (params.mode != TraceParams::kLuminanceEdges && params.mode != TraceParams::kRegionBorders) return 0;
    params_ = params;
    lines_.clear();
    const int w = context_->canvasWidth, h = context_->canvasHeight;
    const double scale = context_->baseStrokeSize * kScalePerStrokeSize;
    TraceField field;
    field.width = w;
    field.height = h;
    if (!engine::Fits(context_->focusPlane, 8, w, h)) canvora::support::RaiseFailure(canvora::support::kBadParameters);
    const engine::ImagePlane focus = engine::PlaneOf(context_->focusPlane);
    // Borrowed, not copied: the field steps through the plane by its own row length, not by w.
    field.focus = focus.bits;
    field.focusStride = focus.rowBytes;
    if (params_.mode == TraceParams::kLuminanceEdges)
        MarkLuminanceEdges(field, LuminanceOf(context_->Front(), w, h), params_, scale, context_->cancel);
    else
        MarkRegionBorders(field, PlaneOf(context_->regionMap, w, h), context_->cancel);
    FollowLines(field, params_, scale, lines_, context_->cancel);
    return 1;
}

// Rounds the line with quadratic curves from edge midpoint to edge midpoint, each bent toward the
// point between. An open line also gets its two end points, which the pen's hulls join straight to
// the nearest midpoints.
std::vector<PenDisc> TraceDrawer::PenPath(const TraceLine& line) {
    std::vector<PenDisc> discs;
    const std::vector<PenDisc>& p = line.points;
    const int n = static_cast<int>(p.size());
    if (n == 0) return discs;
    if (n <= 2) {
        for (const PenDisc& d : p) AddPoint(discs, d.x, d.y, d.radius);
        return discs;
    }
    if (!line.closed) AddPoint(discs, p[0].x, p[0].y, p[0].radius);
    PenDisc p0 = p[0], p1 = p[1];
    // A closed line needs one curve per point: with n = 4, s runs 2..5 and p2 takes points 2, 3,
    // 0, 1, which leads back to the first midpoint. An open line has n - 2 curves.
    const int last = line.closed ? n + 1 : n - 1;
    for (int s = 2; s <= last; ++s) {
        const PenDisc p2 = line.closed ? p[s % n] : p[std::min(s, n - 1)];
        // The quadratic from the midpoint of p0p1 to that of p1p2 with p1 as control.
        const double ax = (p0.x + double(p1.x)) / 2, ay = (p0.y + double(p1.y)) / 2, ar = (p0.radius + double(p1.radius)) / 2;
        const double bx = (p1.x + double(p2.x)) / 2, by = (p1.y + double(p2.y)) / 2, br = (p1.radius + double(p2.radius)) / 2;
        // About one sample per pixel along the longer axis, and at least 2 because t divides by q
        // - 1. From (240, 160) to (320, 240), q is 80 / 8 = 10.
        const int q = std::max(2, static_cast<int>(std::max(std::abs(bx - ax), std::abs(by - ay))) / 8);
        for (int k = 0; k < q; ++k) {
            const double t = double(k) / (q - 1);
            auto at = [t](double a, double c, double b) { return static_cast<int>(a + 2 * t * (c - a) + t * t * (a - 2 * c + b)); };
            AddPoint(discs, at(ax, p1.x, bx), at(ay, p1.y, by), at(ar, p1.radius, br));
        }
        p0 = p1;
        p1 = p2;
    }
    if (!line.closed) AddPoint(discs, p[n - 1].x, p[n - 1].y, p[n - 1].radius);
    return discs;
}

int TraceDrawer::DrawAll(int front, int croma, int light) {
    Image* canvas = front == 1 ? context_->canvasA : context_->canvasB;
    if (canvas->width != context_->canvasWidth || canvas->height != context_->canvasHeight)
        canvora::support::RaiseFailure(canvora::support::kBadParameters);
    PaintLines(canvas, lines_, croma, light, context_->cancel);
    return 1;
}

// Each line works on the pixels the earlier ones left, so crossing lines add up, while a line
// crossing itself counts once.
void TraceDrawer::PaintLines(Image* canvas, std::span<const TraceLine> lines, int croma, int light,
                             const int* cancel) {
    if (!canvas || canvas->bitsPerPixel != 24 || canvas->width < 1 || canvas->height < 1)
        canvora::support::RaiseFailure(canvora::support::kBadParameters);
    const int w = canvas->width, h = canvas->height;
    croma = std::clamp(croma, -256, 256);
    light = std::clamp(light, -256, 256);
    const bool shift = croma != 0 || light != 0;
    const canvora::imaging::ImageAccess rows(canvas);
    PenCoverage pen(w, h);
    for (const TraceLine& line : lines) {
        // CoverageScale raises an opacity of 0 to 1, so such a line has to be skipped here.
        if (line.opacity > 0) {
            const CoverageScale scale(line.opacity);
            // Shifting saturation and value, or darkening toward black.
            const auto shiftUnder = [&](int row, int first, int last, const std::uint8_t* coverage) {
                std::uint8_t* p = rows.Row(row, first);
                for (int x = first; x <= last; ++x, p += 3) {
                    const int cov = coverage[x];
                    if (!cov) continue;
                    engine::ColorHcl c{};
                    c.blue = p[0], c.green = p[1], c.red = p[2];
                    engine::RgbToHsv(&c);
                    // After RgbToHsv, lightness holds the value and chroma the saturation.
                    c.lightness = std::clamp(c.lightness + scale(light, cov), 0, 255);
                    c.chroma = std::clamp(c.chroma + scale(croma, cov), 0, 255);
                    engine::HsvToRgb(&c);
                    p[0] = static_cast<std::uint8_t>(c.blue), p[1] = static_cast<std::uint8_t>(c.green);
                    p[2] = static_cast<std::uint8_t>(c.red);
                }
            };
            // At opacity 128 the divisor is 16320 / 128 = 127, so a fully covered 160 loses 160 x
            // 64 / 127 = 80.
            const auto darken = [&](int row, int first, int last, const std::uint8_t* coverage) {
                std::uint8_t* p = rows.Row(row, first);
                for (int x = first; x <= last; ++x, p += 3)
                    for (int k = 0; k < 3; ++k)
                        p[k] = static_cast<std::uint8_t>(std::max(0, p[k] - scale(p[k], coverage[x])));
            };
            if (shift)
                pen.Rasterise(PenPath(line), shiftUnder);
            else
                pen.Rasterise(PenPath(line), darken);
        }
        // Tested after painting, so a cancel that is already set still lets the first line through
        // whole.
        if (engine::CancelRequested(cancel)) break;
    }
}

}  // namespace canvora::engine2
