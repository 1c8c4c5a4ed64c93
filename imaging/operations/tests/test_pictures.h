// Small pictures for the operation tests: every pixel byte tells where it
// came from, so a moved pixel is recognised wherever it lands.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "imaging/image.h"
#include "imaging/scale/image_rect.h"

namespace canvora::testing {

// Byte k of the pixel at display column x, display row y (rows top-down).
inline std::uint8_t PatternByte(int x, int y, int k) {
    return static_cast<std::uint8_t>(x * 7 + y * 31 + k * 101 + 1);
}

// A width x height picture of the given depth and storage mode, every pixel
// byte from PatternByte; padding stays zero.
inline void MakePatternPicture(Image& image, int width, int height, int bits) {
    image.Create(width, height, bits);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.GetRow(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            for (int k = 0; k < image.bytesPerPixel; ++k) {
                row[x * image.bytesPerPixel + k] = PatternByte(x, y, k);
            }
        }
    }
    image.Release();
}

// The bytes of the pixel at display column x, display row y.
inline std::vector<std::uint8_t> DisplayPixel(Image& image, int x, int y) {
    const std::uint8_t* p = image.GetRow(image.height - 1 - y, x);
    std::vector<std::uint8_t> out(p, p + image.bytesPerPixel);
    image.Release();
    return out;
}

// Every stored row including its padding, in storage order.
inline std::vector<std::uint8_t> AllRows(Image& image) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.GetRow(y);
        out.insert(out.end(), row, row + image.rowBytes);
    }
    image.Release();
    return out;
}

// The four coordinates, for comparing rectangles.
inline std::tuple<int, int, int, int> Corners(const ImageRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

}  // namespace canvora::testing
