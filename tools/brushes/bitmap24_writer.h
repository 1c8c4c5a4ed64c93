// The skill-1 painters' brushes as their modules embed them: packed 24-bit
// bitmaps (40-byte header, no palette, rows bottom-up padded to 4 bytes)
// whose red is the weight and green the texture (128 neutral); blue is 0.
#pragma once

#include <cstdint>
#include <vector>

namespace canvora::tools {

// weight and texture: width x height bytes each, row 0 first (the bottom
// row, as in an Image). Empty when the sizes are not positive or the planes
// do not hold width x height bytes.
std::vector<std::uint8_t> PackBitmap24(int width, int height, const std::vector<std::uint8_t>& weight,
                                       const std::vector<std::uint8_t>& texture);

}  // namespace canvora::tools
