/*
 * Interleaves a weight and a texture plane into one in-memory bitmap, header first, keeping the
 * planes' own row order so nothing is flipped.
 */
#include "tools/brushes/bitmap24_writer.h"

#include <cstring>

#include "imaging/bitmap_header.h"

namespace canvora::tools {

std::vector<std::uint8_t> PackBitmap24(int width, int height, const std::vector<std::uint8_t>& weight,
                                       const std::vector<std::uint8_t>& texture) {
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return {};
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (weight.size() != pixels || texture.size() != pixels) return {};
    // Rows are rounded up to a multiple of 4 bytes: 50 pixels need 150, and (150 + 3) / 4 * 4
    // gives 152.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    BitmapInfoHeader header = NewBitmapHeader(width, height, 24);
    header.biSizeImage = static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(height));

    // The zero fill supplies the blue bytes and the row padding, which the loops below never
    // write.
    std::vector<std::uint8_t> dib(kBitmapHeaderBytes + rowBytes * static_cast<std::size_t>(height), 0);
    std::memcpy(dib.data(), &header, sizeof header);
    std::uint8_t* rows = dib.data() + kBitmapHeaderBytes;
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        std::uint8_t* row = rows + y * rowBytes;
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            const std::size_t i = y * static_cast<std::size_t>(width) + x;
            row[3 * x + 1] = texture[i];  // blue, green, red
            row[3 * x + 2] = weight[i];
        }
    }
    return dib;
}

}  // namespace canvora::tools
