/*
 * Converts pictures to one lightness byte per pixel and such planes back to 8-bit pictures. Both
 * directions go through ImageAccess row by row in the same order, so nothing is flipped, and a
 * plane holds its rows without padding.
 */
#include "tools/brushes/grey_plane.h"

#include <algorithm>
#include <cstring>

#include "imaging/image_access.h"

namespace canvora::tools {

namespace {

std::uint8_t Lightness(int red, int green, int blue) {
    // The weights add up to 256, so equal channels keep their value: 100, 100, 100 gives 25600 >>
    // 8 = 100, and white stays 255.
    return static_cast<std::uint8_t>((77 * red + 151 * green + 28 * blue) >> 8);
}

}  // namespace

std::vector<std::uint8_t> GreyPlaneOf(Image& image) {
    if (!image.valid || (image.bitsPerPixel != 8 && image.bitsPerPixel != 24 && image.bitsPerPixel != 32)) return {};
    std::uint8_t palette[256][4] = {};
    if (image.bitsPerPixel == 8) {
        imaging::ImageAccess colours(&image);
        // Entries beyond paletteCount stay zero, so a pixel that points past the palette reads as
        // black.
        std::memcpy(palette, colours.Palette(), std::size_t(std::min(image.paletteCount, 256)) * 4);
    }
    std::vector<std::uint8_t> plane;
    plane.reserve(std::size_t(image.width) * std::size_t(image.height));
    imaging::ImageAccess rows(&image);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = rows.Row(y);
        for (int x = 0; x < image.width; ++x) {
            if (image.bitsPerPixel == 8) {
                const std::uint8_t* entry = palette[row[x]];
                plane.push_back(Lightness(entry[2], entry[1], entry[0]));
            } else {
                const std::uint8_t* pixel = row + std::size_t(x) * image.bytesPerPixel;
                // Colour bytes are taken as blue, green, red, like the palette entries.
                plane.push_back(Lightness(pixel[2], pixel[1], pixel[0]));
            }
        }
    }
    return plane;
}

bool GreyImageOf(const std::vector<std::uint8_t>& plane, int width, int height, Image& image) {
    // The size is tested first, so a plane that does not fit leaves image untouched.
    if (plane.size() != std::size_t(width) * std::size_t(height) || !image.Create(width, height, 8)) return false;
    imaging::ImageAccess rows(&image);
    for (int y = 0; y < height; ++y) std::memcpy(rows.Row(y), plane.data() + std::size_t(y) * width, width);
    return true;
}

}  // namespace canvora::tools
