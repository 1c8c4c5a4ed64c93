/*
 * Converts packed palette indices to bytes, and builds or recognises the 256-step grey palette.
 */
#include "imgio/pixel_rows.h"

namespace canvora::imgio {

void UnpackIndices(const std::uint8_t* packed, int bitsPerIndex, int width, std::uint8_t* indices) {
    if (bitsPerIndex == 8) {
        for (int x = 0; x < width; ++x) indices[x] = packed[x];
        return;
    }
    const int perByte = 8 / bitsPerIndex;
    const int mask = (1 << bitsPerIndex) - 1;
    for (int x = 0; x < width; ++x) {
        // The leftmost pixel sits highest: at 2 bits, x = 5 is in byte 1 at shift 2 * (4 - 1 - 1)
        // = 4.
        const int shift = bitsPerIndex * (perByte - 1 - x % perByte);
        indices[x] = static_cast<std::uint8_t>((packed[x / perByte] >> shift) & mask);
    }
}

void FillGreyRamp(std::uint8_t palette[256][4]) {
    for (int i = 0; i < 256; ++i) {
        palette[i][0] = palette[i][1] = palette[i][2] = static_cast<std::uint8_t>(i);
        palette[i][3] = 0;
    }
}

bool IsGreyRamp(const std::uint8_t palette[][4], int count) {
    // A shorter palette is refused even if all its entries are grey; the fourth byte is not
    // compared.
    if (count != 256) return false;
    for (int i = 0; i < 256; ++i)
        if (palette[i][0] != i || palette[i][1] != i || palette[i][2] != i) return false;
    return true;
}

}  // namespace canvora::imgio
