// The 40-byte header of a packed device-independent bitmap (little-endian,
// as in BMP files and clipboard bitmaps), followed by the palette and rows.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

struct BitmapInfoHeader {
    std::uint32_t biSize;
    std::int32_t biWidth;
    std::int32_t biHeight;  // positive: rows bottom-up
    std::uint16_t biPlanes;
    std::uint16_t biBitCount;
    std::uint32_t biCompression;  // 0 = uncompressed
    std::uint32_t biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    std::uint32_t biClrUsed;
    std::uint32_t biClrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

inline constexpr int kBitmapHeaderBytes = 40;

// A resolution as the header stores it. Rounded, not truncated, so that
// reading the header back gives the same dpi (72 -> 2835 -> 72; truncating
// would store 2834 and read back 71).
inline std::int32_t PelsPerMetre(int dpi) {
    const double perMetre = std::round(dpi / 0.0254);
    return static_cast<std::int32_t>(std::clamp(perMetre, 0.0, double(std::numeric_limits<std::int32_t>::max())));
}

// The header of a new uncompressed bitmap at 100 dpi; the image size and the
// palette count stay 0 (as a new image has) for the caller to set.
inline BitmapInfoHeader NewBitmapHeader(std::int32_t width, std::int32_t height, std::uint16_t bitCount) {
    BitmapInfoHeader header{};
    header.biSize = kBitmapHeaderBytes;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bitCount;
    header.biXPelsPerMeter = 3937;
    header.biYPelsPerMeter = 3937;
    return header;
}

// Why a packed bitmap from outside (clipboard, resource, file) is refused;
// empty when it is sound: known header size and depth, no compression, a
// palette that fits 256 entries and rows that fit the block.
const char* CheckPackedBitmap(const std::uint8_t* data, std::size_t size);
