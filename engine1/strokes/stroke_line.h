// One line of a brush stroke laid into the work image: the innermost loop of
// every brush painter, so it is compiled once for each combination of what
// a line may need (a label test, a share for the next pixel, a textured
// mask) rather than testing those per sample.
#pragma once

#include <cstddef>
#include <cstdint>

namespace canvora::engine1 {

struct StrokeLine {
    std::uint8_t* pixel = nullptr;  // the first pixel (blue, green, red)
    std::ptrdiff_t step = 0;        // bytes from one pixel to the next along the line
    // When label is given, only pixels whose label byte is wanted are laid.
    const std::uint8_t* label = nullptr;
    std::ptrdiff_t labelStep = 0;
    int wanted = 0;
    const std::uint8_t* mask = nullptr;  // weight, texture per sample
    int count = 0;                       // samples
    // Anti-aliased: each sample gives shared / 256 of its weight to the next
    // pixel along, the last one only when lastShares (the next pixel lies
    // inside the picture).
    int shared = 0;
    bool lastShares = false;
};

// Lays colour (blue, green, red, each 0..255) along the line: every sample
// moves a pixel towards the colour shifted by its texture - 128 (held to a
// byte) by weight / 128, truncated towards zero. flatTexture: every texture
// of the mask is 128.
void LayStrokeLine(const StrokeLine& line, const int (&colour)[3], bool flatTexture);

}  // namespace canvora::engine1
