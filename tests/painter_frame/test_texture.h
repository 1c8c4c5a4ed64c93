// A material record with a texture of its own, for runs against the stand-in
// base (which answers every material without one).
#pragma once

#include <cstdint>
#include <vector>

#include "records/material_data.h"

namespace canvora::testing {

// A 16 x 16 tile of heights around the middle level 128.
struct TestTexture {
    std::vector<std::uint8_t> tile;
    MaterialData record{};
    TestTexture() {
        for (int i = 0; i < 256; ++i) tile.push_back(static_cast<std::uint8_t>((i * 37) % 256));
        record.tileSize = 16;
        record.midLevel = 128;
        record.noiseFalloff = 80;
        record.noiseShift = 9;
        record.tilePixels = tile.data();
    }
};

}  // namespace canvora::testing
