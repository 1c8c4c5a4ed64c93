#include "base/material_painting.h"

#include <algorithm>
#include <cstdint>

#include "engine/random/noise_field.h"
#include "imaging/image.h"
#include "imaging/image_access.h"

namespace canvora::base {
namespace {

constexpr std::uint32_t kFirstNoiseOffset = 13;
constexpr std::uint32_t kSecondNoiseOffset = 14;

std::uint8_t Channel(int colour, int v) { return static_cast<std::uint8_t>(colour * v / 256); }

// Bevel of pixel (j, i), stored rows: +1 light band (left and top as shown),
// -1 dark band (right and bottom), 0 none. Light wins the bottom-left diagonal,
// dark the top-right one.
int BevelSide(std::int64_t j, std::int64_t i, std::int64_t w, std::int64_t h, std::int64_t o) {
    if (o <= 0) return 0;
    if (j < o - std::max<std::int64_t>(o - 1 - i, 0) || i >= h - o + std::max<std::int64_t>(j - (w - o - 1), 0))
        return 1;
    if (j >= w - o || i < o) return -1;
    return 0;
}

}  // namespace

bool IsPaintableTarget(const Image* target) {
    return target && target->valid && target->bitsPerPixel == 24 && target->width > 0 && target->height > 0;
}

int BevelBandWidth(int width, int height, int bevelPercent, int border) {
    if (border <= 0) return 0;
    const std::int64_t band = std::int64_t{std::max(width, height)} * bevelPercent / 100 / border;
    return static_cast<int>(std::clamp<std::int64_t>(band, 0, std::max(width, height)));
}

int PaintMaterialSwatch(const MaterialData& material, Image& target, int seed, int shift, int border) {
    if (!IsPaintableTarget(&target)) return 0;
    const int w = target.width, h = target.height;
    const int e = material.tilePixels ? material.tileSize : 0;

    // Seeds wrap in 32 bits; the constructor takes the seed too, so a sum of 0 is still repeatable.
    const std::uint32_t first = static_cast<std::uint32_t>(seed) + kFirstNoiseOffset;
    const std::uint32_t second = static_cast<std::uint32_t>(seed) + kSecondNoiseOffset;
    canvora::engine::NoiseField dxField(first), dyField(second);
    dxField.SetFalloff(material.noiseFalloff * 0.01, 255);
    dyField.SetFalloff(material.noiseFalloff * 0.01, 255);
    dxField.Generate(w, h, 0, first);
    dyField.Generate(w, h, 0, second);

    const std::int64_t o = BevelBandWidth(w, h, material.bevelPercent, border);
    // A caller's shift could make the sum negative or too wide to shift by.
    const int d = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{shift} + material.noiseShift, 0, 31));

    const imaging::ImageAccess access(&target);
    for (int i = 0; i < h; ++i) {
        std::uint8_t* row = access.Row(i);
        for (int j = 0; j < w; ++j) {
            int v = kPlainGroundLevel;
            if (e >= 1) {
                const std::int64_t dx = (std::int64_t{e} * dxField.Sample(j, i)) >> d;
                const std::int64_t dy = (std::int64_t{e} * dyField.Sample(j, i)) >> d;
                const std::int64_t tx = (j + dx) % e, ty = (i + dy) % e;
                v = material.tilePixels[ty * e + tx] + 1;
            }
            const int side = BevelSide(j, i, w, h, o);
            if (side > 0) v = std::min(v + kBevelStep, 256);
            if (side < 0) v = std::max(v - kBevelStep, 0);
            std::uint8_t* p = row + std::int64_t{j} * 3;
            if (e >= 1) {
                p[0] = Channel(material.blue, v);
                p[1] = Channel(material.green, v);
                p[2] = Channel(material.red, v);
            } else {
                // No texture: a plain light grey, whatever the ground colour.
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::min(v, 255));
            }
        }
    }
    return 1;
}

}  // namespace canvora::base
