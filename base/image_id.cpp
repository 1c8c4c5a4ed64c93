/*
 * Folds a picture's size and a sample of its pixels into one number; as the samples are merged by
 * XOR, their order does not affect the result.
 */
#include "base/image_id.h"

#include <cstdint>

#include "imaging/image.h"
#include "imaging/image_access.h"

namespace canvora::base {

int ComputeImageId(const Image* image) {
    if (!image || !image->valid || image->bitsPerPixel != 24) return 0;
    const imaging::ImageAccess picture(image);
    // Unsigned, so heights of 32768 and more wrap instead of overflowing a signed shift.
    std::uint32_t id = (static_cast<std::uint32_t>(image->height) << 16) +
                       (static_cast<std::uint32_t>(image->width) & 0xFFFFu);
    // Sampling starts at 0, so a 4 x 4 picture contributes four pixels: columns 0 and 2 of rows 0
    // and 2.
    for (int y = 0; y < image->height; y += 2) {
        const std::uint8_t* row = picture.Row(y);
        if (!row) break;
        for (int x = 0; x < image->width; x += 2) {
            const std::uint8_t* pixel = row + std::int64_t{x} * 3;
            id ^= pixel[0] | (std::uint32_t{pixel[1]} << 8) | (std::uint32_t{pixel[2]} << 16);
        }
    }
    return static_cast<int>(id);
}

}  // namespace canvora::base
