// A height map as base embeds it: a packed 8-bit bitmap (40-byte header,
// 256 grey palette entries, rows bottom-up padded to 4 bytes).
#pragma once

#include <cstdint>
#include <vector>

namespace canvora::tools {

// heights: size x size bytes, stored row 0 first.
std::vector<std::uint8_t> PackHeightMap(int size, const std::vector<std::uint8_t>& heights);

}  // namespace canvora::tools
