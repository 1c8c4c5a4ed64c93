#include "engine/filters/sharpen.h"

#include <algorithm>
#include <cstdint>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/scale/image_scale.h"

namespace canvora::engine {

int IMAGE_Sharpen(Image* dst, Image* src, int strength, const ImageRect* rect) {
    if (!dst || !src || !dst->valid || !src->valid || dst->bitsPerPixel != 24 || src->bitsPerPixel != 24 ||
        dst->width != src->width || dst->height != src->height)
        return 0;
    ImageRect r;
    ClampRect(dst, rect, &r);
    if (r.IsEmpty()) return 1;
    imaging::ImageAccess source(src);
    if (!source.InitBlock(1, BOUND_CLAMP)) return 0;
    const imaging::ImageAccess target(dst);
    const int shift = std::clamp(8 - strength, 0, 7);
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* origin = src->LoadBlock(y);
        std::uint8_t* out = target.Row(y);
        if (!origin || !out) break;
        const int ux = src->ux, uy = src->uy;
        for (int x = r.left; x < r.right; ++x) {
            const std::uint8_t* p = origin + x * ux;
            for (int ch = 0; ch < 3; ++ch) {
                const std::uint8_t* q = p + ch;
                const int sum = q[-ux - uy] + q[-uy] + q[ux - uy] + q[-ux] + q[ux] + q[-ux + uy] + q[uy] + q[ux + uy];
                const int c = *q;
                out[3 * x + ch] = static_cast<std::uint8_t>(std::clamp(c + ((c - sum / 8) >> shift), 0, 255));
            }
        }
    }
    return 1;
}

}  // namespace canvora::engine
