#include "act/renderer/render_limits.h"

#include <algorithm>
#include <cstdlib>

#include "act/render/scan_converter.h"

namespace canvora::act {

bool IsRenderTarget(const Image* target) {
    return target && target->valid && target->bitsPerPixel == 24 && target->width > 0 && target->height > 0;
}

bool WithinRenderLimits(const Image& target, const ViewRect& rect, int shift) {
    // A side is at least one pixel, so a larger shift is beyond the subsample
    // limit; bounding it first keeps every shift below in range.
    if (shift < 0 || (std::int64_t{1} << std::min(shift, 62)) > kMaxRenderSubsamples) return false;
    // Everything in 64 bits.
    const std::int64_t width = std::int64_t{rect.right} - rect.left;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    if (width <= 0 || height <= 0) return false;
    if (width > kMaxRenderSide || height > kMaxRenderSide || width * height > kMaxRenderPixels) return false;
    if ((width << shift) > kMaxRenderSubsamples || (height << shift) > kMaxRenderSubsamples) return false;
    for (const std::int64_t corner : {std::int64_t{rect.left}, std::int64_t{rect.top}, std::int64_t{rect.right},
                                      std::int64_t{rect.bottom}}) {
        if (std::llabs(corner) > (kMaxRenderCoordinate >> shift)) return false;
    }
    return (std::int64_t{target.width} << shift) <= ScanConverter::kMaxSubsampleWidth;
}

}  // namespace canvora::act
