/*
 * Works out how a picture outside the size limits is brought within them and keeps a selection
 * inside its picture, changing no picture itself: the caller gets sizes and a rectangle back.
 */
#include "launcher/core/image_limits.h"

#include <algorithm>
#include <cstdint>

namespace canvora::launcher {

namespace {
// a * b / c in 64 bits, c at least 1, the result held to the int range.
int Scaled(std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t value = a * b / std::max<std::int64_t>(c, 1);
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT32_MAX));
}
}  // namespace

SizeSteps PlanSizeSteps(int width, int height, int minDot, int maxDot) {
    SizeSteps steps;
    int w = width, h = height;
    if (w > maxDot || h > maxDot) {
        if (w >= h)
            steps.reduced = PictureSize{maxDot, std::max(1, Scaled(maxDot, h, w))};
        else
            steps.reduced = PictureSize{std::max(1, Scaled(maxDot, w, h)), maxDot};
        w = steps.reduced->width;
        h = steps.reduced->height;
    }
    // Tests the size left by any reduction, so both steps can apply: with limits 16 and 10000,
    // 20000 x 20 is reduced to 10000 x 10, then grown to 16000 x 16 and held to 10000 x 16.
    if ((w < minDot || h < minDot) && w > 0 && h > 0) {
        PictureSize grown = w <= h ? PictureSize{minDot, Scaled(minDot, h, w)} : PictureSize{Scaled(minDot, w, h), minDot};
        grown.width = std::min(grown.width, maxDot);
        grown.height = std::min(grown.height, maxDot);
        steps.enlarged = grown;
    }
    return steps;
}

ImageRect ClampSelection(const ImageRect& s, int width, int height) {
    const ImageRect whole{0, 0, width, height};
    // std::clamp needs width and height to be at least 0 here.
    ImageRect out{std::clamp(s.left, 0, width), std::clamp(s.top, 0, height), std::clamp(s.right, 0, width),
                  std::clamp(s.bottom, 0, height)};
    return out.IsEmpty() ? whole : out;
}

}  // namespace canvora::launcher
