// A material record over a 12 x 12 tile whose heights all differ: what the
// tile texture's tests and the textured mask's read their grain from.
#pragma once

#include <cstdint>
#include <vector>

#include "records/material_data.h"

namespace canvora::engine2 {

struct TiledMaterial {
    std::vector<std::uint8_t> tile = std::vector<std::uint8_t>(144);
    MaterialData material{};

    TiledMaterial() {
        for (int i = 0; i < 144; ++i) tile[i] = static_cast<std::uint8_t>((i * 37) % 251);
        material.tileSize = 12;
        material.midLevel = 128;
        material.noiseFalloff = 60;
        material.noiseShift = 7;
        material.tilePixels = tile.data();
    }
    TiledMaterial(const TiledMaterial&) = delete;
    TiledMaterial& operator=(const TiledMaterial&) = delete;
};

}  // namespace canvora::engine2
