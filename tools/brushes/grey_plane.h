// Brush planes as 8-bit pictures and back, for the tools that read and write
// them as image files.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/image.h"

namespace canvora::tools {

// The lightness (77 R + 151 G + 28 B) / 256 of every pixel, rows bottom-up
// as stored; palette pictures through their palette. Empty for an invalid
// picture or a depth other than 8, 24 or 32 bits.
std::vector<std::uint8_t> GreyPlaneOf(Image& image);

// image becomes an 8-bit grey picture of the plane; false when it cannot be made.
bool GreyImageOf(const std::vector<std::uint8_t>& plane, int width, int height, Image& image);

}  // namespace canvora::tools
