// Small row conversions shared by the codecs.
#pragma once

#include <cstdint>

namespace canvora::imgio {

// Unpacks width palette indices of 1, 2, 4 or 8 bits (first pixel in the
// highest bits of a byte) into one byte each.
void UnpackIndices(const std::uint8_t* packed, int bitsPerIndex, int width, std::uint8_t* indices);

// Palette of 256 entries B, G, R, 0 with entry i = (i, i, i).
void FillGreyRamp(std::uint8_t palette[256][4]);
// True when the first count entries (count 256) are the grey ramp, so an
// index is its own grey level.
bool IsGreyRamp(const std::uint8_t palette[][4], int count);

}  // namespace canvora::imgio
