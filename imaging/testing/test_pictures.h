// Small deterministic pictures for the tests, and plain readings of them.
// Rows are stored rows (0 = bottom) unless a name says "display"; "bytes" of
// a pixel are B, G, R (and the unused fourth) or one value for 8 and 16 bits.
// A picture that cannot be created throws, which fails the calling test.
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/scale/image_rect.h"

namespace canvora::imaging::testing {

// A black width x height picture of the given depth (grey palette up to 8 bits).
inline void CreatePicture(Image& image, int width, int height, int bits) {
    if (!image.Create(width, height, bits)) throw std::invalid_argument("test picture of an empty size");
}

// paint(x, y, pixel) for every pixel of a picture of 8 bits or more, stored rows.
template <typename Paint>
void PaintPixels(Image& image, Paint paint) {
    const ImageAccess access(&image);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = access.Row(y);
        for (int x = 0; x < image.width; ++x) paint(x, y, row + std::size_t(x) * image.bytesPerPixel);
    }
}

template <typename Paint>
void MakePicture(Image& image, int width, int height, int bits, Paint paint) {
    CreatePicture(image, width, height, bits);
    PaintPixels(image, paint);
}

// The same on the heap, for tests that keep pictures in containers (an Image
// does not move).
template <typename Paint>
std::unique_ptr<Image> NewPicture(int width, int height, int bits, Paint paint) {
    auto image = std::make_unique<Image>();
    MakePicture(*image, width, height, bits, paint);
    return image;
}

// Palette index of pixel x in a row of a 1-, 4- or 8-bit picture: the first
// pixel of a byte sits in its highest bits.
inline void SetIndex(std::uint8_t* row, int x, int bits, int index) {
    const int perByte = 8 / bits;
    const int shift = bits * (perByte - 1 - x % perByte);
    const int mask = ((1 << bits) - 1) << shift;
    row[x / perByte] = static_cast<std::uint8_t>((row[x / perByte] & ~mask) | ((index << shift) & mask));
}
inline int IndexAt(const std::uint8_t* row, int x, int bits) {
    const int perByte = 8 / bits;
    return (row[x / perByte] >> (bits * (perByte - 1 - x % perByte))) & ((1 << bits) - 1);
}

// A 1-, 4- or 8-bit picture whose pixel (x, y) holds palette index index(x, y).
template <typename Index>
void MakeIndexedPicture(Image& image, int width, int height, int bits, Index index) {
    CreatePicture(image, width, height, bits);
    const ImageAccess access(&image);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = access.Row(y);
        for (int x = 0; x < width; ++x) SetIndex(row, x, bits, index(x, y));
    }
}

// Recognisable: every byte tells where it came from, so a moved pixel is
// known wherever it lands. Byte k of the pixel at display column x, display
// row y (rows top-down).
inline std::uint8_t PatternByte(int x, int y, int k) {
    return static_cast<std::uint8_t>(x * 7 + y * 31 + k * 101 + 1);
}
inline void MakePatternPicture(Image& image, int width, int height, int bits) {
    MakePicture(image, width, height, bits, [&](int x, int y, std::uint8_t* p) {
        for (int k = 0; k < image.bytesPerPixel; ++k) p[k] = PatternByte(x, height - 1 - y, k);
    });
}

// Busy: neighbouring pixels differ without any order, so different kernels
// give different bytes. Byte k of stored pixel (x, y); seed picks another picture.
inline std::uint8_t BusyByte(int x, int y, int k, int seed = 0) {
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u ^
                      std::uint32_t(k + 1) * 83492791u ^ std::uint32_t(seed) * 2654435761u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<std::uint8_t>(h);
}
inline void MakeBusyPicture(Image& image, int width, int height, int bits, int seed = 0) {
    MakePicture(image, width, height, bits, [&](int x, int y, std::uint8_t* p) {
        for (int k = 0; k < image.bytesPerPixel; ++k) p[k] = BusyByte(x, y, k, seed);
    });
}

// Smooth: three ramps (across, up, diagonal), the kind of picture lossy codecs
// keep close. Byte k (0..2) of stored pixel (x, y) of a width x height picture.
inline std::uint8_t SmoothByte(int x, int y, int k, int width, int height) {
    const int across = x * 255 / std::max(width - 1, 1);
    const int up = y * 255 / std::max(height - 1, 1);
    const int diagonal = (x + y) * 255 / std::max(width + height - 2, 1);
    return static_cast<std::uint8_t>(k == 0 ? across : k == 1 ? up : diagonal);
}

// Every stored row with its padding, row 0 first.
inline std::vector<std::uint8_t> StoredRows(const Image& image) {
    std::vector<std::uint8_t> out;
    const ImageAccess access(&image);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = access.Row(y);
        out.insert(out.end(), row, row + image.rowBytes);
    }
    return out;
}

// The pixel bytes of every row (padding left out), row 0 first.
inline std::vector<std::uint8_t> PixelBytes(const Image& image) {
    std::vector<std::uint8_t> out;
    const std::size_t used = (std::size_t(image.width) * image.bitsPerPixel + 7) / 8;
    const ImageAccess access(&image);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = access.Row(y);
        out.insert(out.end(), row, row + used);
    }
    return out;
}

inline std::vector<std::uint8_t> PaletteBytes(const Image& image) {
    const ImageAccess access(&image);
    const std::uint8_t* palette = access.Palette();
    return palette ? std::vector<std::uint8_t>(palette, palette + image.paletteBytes) : std::vector<std::uint8_t>{};
}

// Byte k of stored pixel (x, y).
inline std::uint8_t ByteAt(const Image& image, int x, int y, int k = 0) {
    const ImageAccess access(&image);
    return access.Row(y, x)[k];
}

// The bytes of the pixel at display column x, display row y.
inline std::vector<std::uint8_t> DisplayPixel(const Image& image, int x, int y) {
    const ImageAccess access(&image);
    const std::uint8_t* p = access.Row(image.height - 1 - y, x);
    return {p, p + image.bytesPerPixel};
}

// Colour of stored pixel (x, y) as B | G << 8 | R << 16, palette resolved.
inline std::uint32_t ColourAt(const Image& image, int x, int y) {
    const ImageAccess access(&image);
    const std::uint8_t* p;
    if (image.bitsPerPixel <= 8) {
        const int index = IndexAt(access.Row(y), x, image.bitsPerPixel);
        p = access.Palette() + 4 * index;
    } else {
        p = access.Row(y, x);
    }
    return p[0] | p[1] << 8 | p[2] << 16;
}

// Same size, depth, palette (up to 8 bits) and pixel bytes; padding aside.
inline bool SamePicture(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height || a.bitsPerPixel != b.bitsPerPixel) return false;
    if (a.bitsPerPixel <= 8 && PaletteBytes(a) != PaletteBytes(b)) return false;
    return PixelBytes(a) == PixelBytes(b);
}

// Mean absolute difference of the B, G, R bytes of two pictures of one size
// (palettes resolved); a large number for pictures of different sizes.
inline double MeanDifference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return 1e9;
    double total = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::uint32_t ca = ColourAt(a, x, y), cb = ColourAt(b, x, y);
            for (int shift = 0; shift < 24; shift += 8)
                total += std::abs(static_cast<int>((ca >> shift) & 255) - static_cast<int>((cb >> shift) & 255));
        }
    return total / (3.0 * a.width * a.height);
}

// The four coordinates of a rectangle, for comparing and printing.
inline std::tuple<int, int, int, int> Corners(const ImageRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace canvora::imaging::testing
