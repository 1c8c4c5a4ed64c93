#include <cstdint>

#include "engine/color/color_models.h"
#include "engine2/filters/filter_support.h"
#include "engine2/filters/painter_filters.h"

namespace canvora::engine2 {

int IMAGE_ApplyHcm(Image* image, const std::uint8_t* lightness, const std::uint8_t* chroma,
                   const std::uint8_t* hue, const ImageRect* rect) {
    if (!filters::IsValid(image) || image->bitsPerPixel != 24) return 0;
    ImageRect r;
    if (!filters::ClampToImage(image, rect, r)) return 1;
    // A hue table reads only its first 252 entries (hues are 0..251).
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint8_t* p = image->GetRow(y, r.left);
        for (int x = r.left; x < r.right; ++x, p += 3) {
            imaging::ColorHcl c{p[2], p[1], p[0], 0, 0, 0};
            engine::RgbToHcm(&c);
            if (hue) c.hue = hue[c.hue];
            if (chroma) c.chroma = chroma[c.chroma];
            if (lightness) c.lightness = lightness[c.lightness];
            engine::HcmToRgb(&c);
            p[0] = static_cast<std::uint8_t>(c.blue);
            p[1] = static_cast<std::uint8_t>(c.green);
            p[2] = static_cast<std::uint8_t>(c.red);
        }
    }
    return 1;
}

}  // namespace canvora::engine2
