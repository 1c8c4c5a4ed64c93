// The planes of one brush before it is coded: 8-bit values, rows bottom-up
// as in an Image (row 0 first), width x height bytes each; an empty plane is
// absent.
#pragma once

#include <cstdint>
#include <vector>

namespace canvora::tools {

struct BrushPlanes {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> hole;
    std::vector<std::uint8_t> texture;
    std::vector<std::uint8_t> shape;
    int texturePercent = 100;
    int holePercent = 100;
};

}  // namespace canvora::tools
