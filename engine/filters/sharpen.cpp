#include "engine/filters/sharpen.h"

#include <algorithm>
#include <cstdint>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/math/lanes.h"
#include "imaging/scale/image_scale.h"

namespace canvora::engine {
namespace {

using imaging::I16x16;
using imaging::LoadI16x16;
using imaging::U8x16;

// A byte of a 24-bit row works only with the same channel of its neighbours,
// so a row is taken 16 bytes at a time in 16-bit lanes.
constexpr int kLanes = 16;

[[gnu::always_inline]] inline std::uint8_t SharpenByte(const std::uint8_t* q, std::ptrdiff_t up, int shift) {
    const int sum = q[-3 - up] + q[-up] + q[3 - up] + q[-3] + q[3] + q[-3 + up] + q[up] + q[3 + up];
    const int c = *q;
    return static_cast<std::uint8_t>(std::clamp(c + ((c - sum / 8) >> shift), 0, 255));
}

// Bytes first..end of a row whose rows before and after lie up bytes away.
CANVORA_LANE_CLONES
void SharpenBytes(const std::uint8_t* row, std::ptrdiff_t up, int first, int end, int shift, std::uint8_t* out) {
    int i = first;
    for (; i + kLanes <= end; i += kLanes) {
        const std::uint8_t* q = row + i;
        const I16x16 sum = LoadI16x16(q - 3 - up) + LoadI16x16(q - up) + LoadI16x16(q + 3 - up) +
                           LoadI16x16(q - 3) + LoadI16x16(q + 3) + LoadI16x16(q - 3 + up) + LoadI16x16(q + up) +
                           LoadI16x16(q + 3 + up);
        const I16x16 c = LoadI16x16(q);
        I16x16 v = c + ((c - (sum >> 3)) >> shift);
        v = v < 0 ? 0 : v;
        v = v > 255 ? 255 : v;
        imaging::Store(out + i, __builtin_convertvector(v, U8x16));
    }
    for (; i < end; ++i) out[i] = SharpenByte(row + i, up, shift);
}

}  // namespace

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
        // The block buffer holds the rows as they were, edges repeated, so
        // the same image may be its own destination.
        const std::uint8_t* origin = src->LoadBlock(y);
        std::uint8_t* out = target.Row(y);
        if (!origin || !out) break;
        SharpenBytes(origin, src->uy, 3 * r.left, 3 * r.right, shift, out);
    }
    return 1;
}

}  // namespace canvora::engine
