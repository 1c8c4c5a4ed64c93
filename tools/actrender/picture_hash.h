// A rendering's fingerprint: the FNV-1a hash of its pixel bytes, rows top
// first, without row padding. actrender prints it, and the test pictures'
// stored table holds it, so a change in what the renderer draws is seen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/image.h"

namespace canvora::tools {

// The pixel bytes of a 24-bit picture, top row first, without row padding.
std::vector<std::uint8_t> PixelBytes(const Image& picture);

// 16 hex digits.
std::string PixelHash(const Image& picture);

}  // namespace canvora::tools
