/*
 * Works out each new edge from the old edges and the picture size, and sends the results through
 * one clamp back to int, except when a resize selects the whole new picture.
 */
#include "imaging/operations/selection_transform.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace canvora::imaging {
namespace {

int SaturateToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

ImageRect Saturated(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
    return {SaturateToInt(l), SaturateToInt(t), SaturateToInt(r), SaturateToInt(b)};
}

}  // namespace

ImageRect RotatedSelection(const ImageRect& s, int type, int width, int height) {
    const std::int64_t l = s.left, t = s.top, r = s.right, b = s.bottom;
    const std::int64_t w = width, h = height;
    // A mirrored axis also swaps its two edges, which keeps left below right: in the last case, w
    // = 4 with l = 1 and r = 3 gives 4 - 3 = 1 and 4 - 1 = 3.
    switch (type) {
        case 0: return Saturated(t, w - r, b, w - l);          // anticlockwise
        case 1: return Saturated(h - b, l, h - t, r);          // clockwise
        case 2: return Saturated(w - r, h - b, w - l, h - t);  // half turn
        case 3: return Saturated(l, h - b, r, h - t);          // top to bottom
        default: return Saturated(w - r, t, w - l, b);         // left to right
    }
}

ImageRect ResizedSelection(const ImageRect& s, int oldWidth, int oldHeight, int width, int height) {
    const std::int64_t l = s.left, t = s.top, r = s.right, b = s.bottom;
    // Plain scaling would carry the offset along: {50, 20, 250, 120} halved is {25, 10, 125, 60},
    // past the edge of a 100 x 50 picture.
    if (r - l == oldWidth && b - t == oldHeight) return {0, 0, width, height};
    return Saturated(l * width / oldWidth, t * height / oldHeight, r * width / oldWidth,
                     b * height / oldHeight);
}

}  // namespace canvora::imaging
