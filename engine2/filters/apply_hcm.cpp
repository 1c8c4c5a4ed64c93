/*
 * Recolours a 24-bit picture in place by sending each pixel's hue, chroma and lightness through
 * optional lookup tables.
 */
#include <cstdint>

#include "engine/color/color_models.h"
#include "engine2/filters/filter_support.h"
#include "engine2/filters/painter_filters.h"

namespace canvora::engine2 {

// A null table leaves its channel as converted. The result is 0 for an image that is invalid or
// not 24-bit, and 1 when the rectangle leaves nothing to paint.
int IMAGE_ApplyHcm(Image* image, const std::uint8_t* lightness, const std::uint8_t* chroma,
                   const std::uint8_t* hue, const ImageRect* rect) {
    if (!filters::IsValid(image) || image->bitsPerPixel != 24) return 0;
    ImageRect r;
    if (!filters::ClampToImage(image, rect, r)) return 1;
    // A hue table reads only its first 252 entries (hues are 0..251).
    // A smoothed picture repeats its colours along a row: one colour
    // remembered saves the two conversions.
    std::uint8_t lastIn[3] = {0, 0, 0}, lastOut[3] = {0, 0, 0};
    // Without this flag a black first pixel would match the zeroed lastIn and be given black,
    // whatever the tables say.
    bool known = false;
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint8_t* p = image->GetRow(y, r.left);
        for (int x = r.left; x < r.right; ++x, p += 3) {
            if (known && p[0] == lastIn[0] && p[1] == lastIn[1] && p[2] == lastIn[2]) {
                p[0] = lastOut[0], p[1] = lastOut[1], p[2] = lastOut[2];
                continue;
            }
            // The input is saved before p is overwritten, since the next pixel is compared with
            // the original colour. The pair is kept from one row to the next.
            lastIn[0] = p[0], lastIn[1] = p[1], lastIn[2] = p[2];
            imaging::ColorHcl c{p[2], p[1], p[0], 0, 0, 0};
            engine::RgbToHcm(&c);
            if (hue) c.hue = hue[c.hue];
            if (chroma) c.chroma = chroma[c.chroma];
            if (lightness) c.lightness = lightness[c.lightness];
            engine::HcmToRgb(&c);
            p[0] = lastOut[0] = static_cast<std::uint8_t>(c.blue);
            p[1] = lastOut[1] = static_cast<std::uint8_t>(c.green);
            p[2] = lastOut[2] = static_cast<std::uint8_t>(c.red);
            known = true;
        }
    }
    return 1;
}

}  // namespace canvora::engine2
