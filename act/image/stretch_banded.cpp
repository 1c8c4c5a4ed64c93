/*
 * Draws a bitmap through the device, directly when it is small and otherwise band by band. One
 * temporary image is refilled for every band, so the device must be done with the bits when its
 * call returns. Bands run from the top of the source down, while stored rows count from the
 * bottom.
 */
#include "act/image/stretch_banded.h"

#include <algorithm>
#include <cstring>

#include "imaging/image.h"
#include "imaging/image_access.h"

namespace {

// Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, giving 16 bytes.
std::int64_t RowStride(std::int64_t width, int bits) { return ((width * bits + 31) / 32) * 4; }

// Entries of the colour table that follows the header.
int PaletteEntries(const BitmapInfoHeader& info) {
    if (info.biBitCount > 8) return 0;
    // A count of 0 means the full table, 256 entries at 8 bits.
    return info.biClrUsed ? static_cast<int>(std::min<std::uint32_t>(info.biClrUsed, 256)) : 1 << info.biBitCount;
}

}  // namespace

int IMAGE_StretchBanded(const StretchDevice* device, int destX, int destY, int destWidth, int destHeight, int srcX,
                        int srcY, int srcWidth, int srcHeight, const void* bits, const BitmapInfoHeader* info,
                        unsigned colourUsage, unsigned rasterOperation) {
    if (!device || !*device || !bits || !info) return -1;
    if (destWidth <= 0 || destHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return -1;
    const StretchCall whole{destX,  destY,     destWidth, destHeight, srcX,       srcY,
                            srcWidth, srcHeight, bits,    info,       colourUsage, rasterOperation};
    if (std::int64_t{srcWidth} * srcHeight <= kStretchBandPixels) return (*device)(whole);

    const int depth = info->biBitCount;
    const std::int64_t bitmapHeight = info->biHeight < 0 ? -std::int64_t{info->biHeight} : info->biHeight;
    // These depths are whole bytes, so the byte offset of srcX is exact.
    if (srcX < 0 || srcY < 0 || std::int64_t{srcX} + srcWidth > info->biWidth ||
        std::int64_t{srcY} + srcHeight > bitmapHeight || (depth != 8 && depth != 24 && depth != 32))
        return -1;
    const std::int64_t bitmapStride = RowStride(info->biWidth, depth);
    const std::int64_t bandStride = RowStride(srcWidth, depth);
    // A width of 8000 gives 666 rows; a row wider than the limit still gets a band.
    const int bandRows = std::max<int>(1, static_cast<int>(kStretchBandPixels / srcWidth));

    Image band(VMEM_VIRTUAL);
    if (!band.Create(srcWidth, bandRows, depth)) return -1;
    canvora::imaging::ImageAccess access(&band);
    if (const int entries = PaletteEntries(*info)) {
        const auto* table = reinterpret_cast<const std::uint8_t*>(info) + info->biSize;
        std::memcpy(access.Palette(), table, std::size_t(std::min(entries * 4, band.paletteBytes)));
    }
    std::uint8_t* bandBits = access.Bits();
    const auto* bitmap = static_cast<const std::uint8_t*>(bits);
    const std::int64_t from = std::int64_t{srcX} * depth / 8;

    int result = -1;
    int destEnd = 0;
    for (int a = 0; a < srcHeight; a += bandRows) {
        const int b = std::min(a + bandRows, srcHeight);
        // Rows a..b from the rectangle's top are stored rows srcY + srcHeight - b ...
        const std::int64_t lowest = std::int64_t{srcY} + srcHeight - b;
        // The copy stops at the end of the bitmap's row, since band padding could reach past it.
        // With 1000 source rows from srcY 0, a first band of 666 starts at stored row 334.
        for (int r = 0; r < b - a; ++r)
            std::memcpy(bandBits + r * bandStride, bitmap + (lowest + r) * bitmapStride + from,
                        static_cast<std::size_t>(std::min(bandStride, bitmapStride - from)));
        const int destStart = destEnd;
        // Starting at the previous end leaves no rounding gaps, and the last band ends exactly at
        // destHeight.
        destEnd = b == srcHeight ? destHeight : static_cast<int>(std::int64_t{destHeight} * b / srcHeight);
        // The band's own header says how many rows it holds.
        BitmapInfoHeader* header = access.Header();
        header->biHeight = b - a;
        const StretchCall call{destX, destY + destStart, destWidth, destEnd - destStart, 0, 0, srcWidth, b - a,
                               band.MapBits(), header, colourUsage, rasterOperation};
        result = (*device)(call);
        // Restores the height the band was created with before the next refill.
        header->biHeight = bandRows;
    }
    return result;
}
