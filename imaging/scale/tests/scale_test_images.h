// Small deterministic pictures and byte comparisons for the scaling tests.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/image.h"

namespace scale_test {

// A busy, deterministic pattern: neighbouring pixels differ, so different
// kernels give different bytes.
inline std::uint8_t PatternValue(int x, int y, int channel, int seed = 0) {
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u ^
                      std::uint32_t(channel + 1) * 83492791u ^ std::uint32_t(seed) * 2654435761u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<std::uint8_t>(h);
}

inline void MakePattern(Image& image, int width, int height, int bits, int seed = 0) {
    image.Create(width, height, bits);
    const int bpp = image.bytesPerPixel;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.GetRow(y);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < bpp; ++c) row[x * bpp + c] = PatternValue(x, y, c, seed);
    }
    image.Release();
}

// Every pixel byte (padding left out), bottom row first.
inline std::vector<std::uint8_t> PixelBytes(Image& image) {
    std::vector<std::uint8_t> out;
    const int rowPixels = image.width * image.bytesPerPixel;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.GetRow(y);
        out.insert(out.end(), row, row + rowPixels);
    }
    image.Release();
    return out;
}

inline std::uint8_t At(Image& image, int x, int y, int channel = 0) {
    const std::uint8_t value = image.GetRow(y, x)[channel];
    image.Release();
    return value;
}

}  // namespace scale_test
