/*
 * Checks a packed bitmap's header field by field, then the size it implies, and returns the first
 * reason to refuse it, or null.
 */
#include "imaging/bitmap_header.h"

#include <cstring>

#include "imaging/image.h"

const char* CheckPackedBitmap(const std::uint8_t* data, std::size_t size) {
    if (!data || size < sizeof(BitmapInfoHeader)) return "bitmap is shorter than its header";
    BitmapInfoHeader h;
    // Copied out, since data need not be aligned for the struct.
    std::memcpy(&h, data, sizeof h);
    if (h.biSize != sizeof(BitmapInfoHeader)) return "unsupported bitmap header size";
    if (h.biCompression != 0) return "compressed bitmaps are not supported";
    switch (h.biBitCount) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: return "unsupported bits per pixel";
    }
    if (h.biWidth <= 0 || h.biHeight <= 0) return "bitmap has no bottom-up rows";
    std::int64_t colours = h.biClrUsed;
    // Zero means a full palette at 8 bits or fewer: 4 bits give 16 entries.
    if (colours == 0 && h.biBitCount <= 8) colours = std::int64_t{1} << h.biBitCount;
    if (colours > 256) return "palette has more than 256 entries";
    // Rows pad to 4 bytes: 3 pixels of 24 bits are 72 bits, stored as 12 bytes.
    const std::int64_t rowBytes = (std::int64_t{h.biWidth} * h.biBitCount + 31) / 32 * 4;
    const std::int64_t needed = 40 + colours * 4 + rowBytes * h.biHeight;
    if (needed > Image::kMaxDibBytes) return "bitmap is too large";
    if (needed > static_cast<std::int64_t>(size)) return "bitmap rows do not fit its block";
    return nullptr;
}
