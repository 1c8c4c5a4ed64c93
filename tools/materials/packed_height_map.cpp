/*
 * Fills one zeroed buffer with header, grey palette and pixel rows in that order, so the padding
 * bytes and the fourth byte of each palette entry stay 0 without being written.
 */
#include "tools/materials/packed_height_map.h"

#include <cstring>

#include "imaging/bitmap_header.h"

namespace canvora::tools {

std::vector<std::uint8_t> PackHeightMap(int size, const std::vector<std::uint8_t>& heights) {
    // Rounds up to a multiple of 4: size 5 gives 8 bytes a row, size 8 stays at 8.
    const int rowBytes = (size + 3) / 4 * 4;
    const int paletteBytes = 256 * 4;
    BitmapInfoHeader header = NewBitmapHeader(size, size, 8);
    header.biSizeImage = static_cast<std::uint32_t>(rowBytes * size);
    header.biClrUsed = 256;

    std::vector<std::uint8_t> dib(kBitmapHeaderBytes + paletteBytes + static_cast<std::size_t>(rowBytes) * size, 0);
    std::memcpy(dib.data(), &header, sizeof header);
    std::uint8_t* palette = dib.data() + kBitmapHeaderBytes;
    for (int i = 0; i < 256; ++i) palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = static_cast<std::uint8_t>(i);
    std::uint8_t* rows = palette + paletteBytes;
    for (int y = 0; y < size; ++y)
        std::memcpy(rows + static_cast<std::size_t>(y) * rowBytes, heights.data() + static_cast<std::size_t>(y) * size, size);
    return dib;
}

}  // namespace canvora::tools
