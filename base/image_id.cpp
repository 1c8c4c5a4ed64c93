#include "base/image_id.h"

#include <cstdint>

#include "imaging/image.h"

namespace canvora::base {

int ComputeImageId(const Image* image) {
    if (!image || !image->valid || image->bitsPerPixel != 24) return 0;
    // Mapping rows only moves the image's view window; the caller's pixels stay as they are.
    Image& picture = const_cast<Image&>(*image);
    // Unsigned, so heights of 32768 and more wrap instead of overflowing a signed shift.
    std::uint32_t id = (static_cast<std::uint32_t>(picture.height) << 16) +
                       (static_cast<std::uint32_t>(picture.width) & 0xFFFFu);
    for (int y = 0; y < picture.height; y += 2) {
        const std::uint8_t* row = picture.GetRow(y);
        if (!row) break;
        for (int x = 0; x < picture.width; x += 2) {
            const std::uint8_t* pixel = row + std::int64_t{x} * 3;
            id ^= pixel[0] | (std::uint32_t{pixel[1]} << 8) | (std::uint32_t{pixel[2]} << 16);
        }
    }
    picture.Release();
    return static_cast<int>(id);
}

}  // namespace canvora::base
