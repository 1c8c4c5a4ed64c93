/*
 * Resizes a rectangle about its centre to a given aspect; both public functions share FitRect and
 * differ only in which side they keep.
 */
#include "act/toolkit/rect_fit.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace canvora::act {
namespace {

enum class Fit { kInside, kCover };

void FitRect(ImageRect& rect, int width, int height, Fit fit) {
    const std::int64_t w = std::int64_t{rect.right} - rect.left, h = std::int64_t{rect.bottom} - rect.top;
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return;
    // W / H > width / height, compared exactly.
    const bool wider = w * height > h * width;
    std::int64_t newWidth = w, newHeight = h;
    // Fitting a square of side 100 to 2 : 1, wider is false: kInside keeps the width and gives (0,
    // 25, 100, 75), kCover keeps the height and gives (-50, 0, 150, 100).
    if (wider == (fit == Fit::kInside))
        newWidth = std::max<std::int64_t>(width * h / height, 1);
    else
        newHeight = std::max<std::int64_t>(height * w / width, 1);
    // When covering, the difference is negative and moves the edge outwards.
    const std::int64_t left = rect.left + (w - newWidth) / 2, top = rect.top + (h - newHeight) / 2;
    auto toInt = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); };
    rect = {toInt(left), toInt(top), toInt(left + newWidth), toInt(top + newHeight)};
}

}  // namespace

void FitRectAspect(ImageRect& rect, int width, int height) { FitRect(rect, width, height, Fit::kInside); }

void FitRectCover(ImageRect& rect, int width, int height) { FitRect(rect, width, height, Fit::kCover); }

}  // namespace canvora::act
