/*
 * Walks the stored rows upward with two lightness buffers, one for the row being changed and one
 * for the next. Each row is measured before it is written, then the buffers swap, so each row's
 * lightness is computed once. A canvas of one row or one column passes through unchanged and
 * returns 1.
 */
#include "engine2/passes/emboss.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/color/color_models.h"
#include "engine/planes/image_plane.h"
#include "engine2/paint_context.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

// The HLS lightness of a B, G, R pixel, as RgbToHls computes it.
int Lightness(const std::uint8_t* p) {
    const int high = std::max({p[0], p[1], p[2]});
    const int low = std::min({p[0], p[1], p[2]});
    // Rounds halves up yet stays within 255: 200 and 101 give 151, 255 and 255 give 255.
    return (high + low + 1) / 2;
}

void LightnessRow(const std::uint8_t* row, int width, std::vector<int>& out) {
    for (int x = 0; x < width; ++x) out[static_cast<std::size_t>(x)] = Lightness(row + 3 * std::ptrdiff_t{x});
}

}  // namespace

int EmbossCanvas(Image* canvas, const LevelTable& contrast, const int* cancel) {
    if (!canvas || !Fits(canvas, 24, canvas->width, canvas->height)) return 0;
    const int w = canvas->width, h = canvas->height;
    const ImagePlane plane = PlaneOf(canvas);
    // Lightness of the row being embossed and of the row above it, both as
    // they were before this pass touched them.
    std::vector<int> own(static_cast<std::size_t>(w)), above(static_cast<std::size_t>(w));
    if (h > 1) LightnessRow(plane.Row(0), w, own);
    for (int y = 0; y + 1 < h; ++y) {
        LightnessRow(plane.Row(y + 1), w, above);
        std::uint8_t* row = plane.Row(y);
        for (int x = 1; x < w; ++x) {
            const int l = own[static_cast<std::size_t>(x)];
            const int d = l - above[static_cast<std::size_t>(x) - 1];
            // Equal lightness skips the HLS round trip, so contrast[0] is never read.
            if (d == 0) continue;
            std::uint8_t* p = row + 3 * std::ptrdiff_t{x};
            canvora::imaging::ColorHcl c{p[2], p[1], p[0], 0, 0, 0};
            engine::RgbToHls(&c);
            // With l = 120 and a neighbour at 100, d is 20 and the result 120 + contrast[20],
            // capped at 255.
            c.lightness = d > 0 ? std::min(255, l + contrast[static_cast<std::size_t>(std::min(d, 255))])
                                : std::max(0, l - contrast[static_cast<std::size_t>(std::min(-d, 255))]);
            engine::HlsToRgb(&c);
            p[0] = static_cast<std::uint8_t>(c.blue);
            p[1] = static_cast<std::uint8_t>(c.green);
            p[2] = static_cast<std::uint8_t>(c.red);
        }
        own.swap(above);
        // Not polled after the last embossed row, so finished work returns 1; a stop leaves
        // earlier rows embossed.
        if (y + 2 < h && CancelRequested(cancel)) return 0;
    }
    return 1;
}

}  // namespace canvora::engine2
