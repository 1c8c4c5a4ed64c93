// The region mask whose regions carry the material's grain: each region's
// mean colour is moved in lightness and chroma by the height of the
// material's tile beneath every pixel, the tile turned by one of 32
// directions chosen from the region's colour (so neighbouring regions read
// as separately cut pieces) and warped by two noise fields. Shade then
// darkens the band of a sharper region that lies just above and left of a
// softer neighbour, as a cut edge catches the shadow.
//
// Without a material tile the regions are filled as KaMask fills them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine2/mask/ka_mask.h"
#include "engine2/passes/material_pass.h"
#include "engine2/passes/tile_texture.h"
#include "records/material_data.h"

namespace canvora::engine2 {

// The border band's reach in pixels: trunc(base stroke size x reachFactor)
// held to 1..20 (also for a factor that is not a number).
int BorderReach(int baseStrokeSize, double reachFactor);
// The band's move by the material's relief: with A = (high level - low
// level) x depth, lightness (A / -256) x bevel / 50 and chroma
// bevel x (A / 512) / 50, so the band darkens and saturates. The record's
// levels are held to 0..255 and its bevel to 0..100; depth to 0..255.
TileMove BorderMove(const MaterialData& material, int depth);

class TexturedMask : public KaMask {
public:
    // The tile of the context's material, with noise fields seeded ImageID + 15
    // and ImageID + 16 (wrapping, as the seeds are unsigned).
    explicit TexturedMask(PaintContext* context);
    ~TexturedMask() override;

    bool HasTile() const { return texture_.HasTile(); }

    // How the colour follows the tile (tile_texture.h, MoveOf): strength 256
    // is full; the default is kShapeGrain.
    void SetParams(int strength, const MaterialShift& shift);

    // The border band: every pixel of the filled canvas whose lower-right
    // diagonal meets, within reach pixels (held to 1..20), a region of another
    // index with a lower mean focus (from Measure) is moved by move in HCL.
    // Writes the canvas FillRegions wrote. 1 when done; 0 when cancelled
    // (after a row) or when FillRegions gave no canvas.
    int Shade(int reach, TileMove move);

protected:
    void PaintRegion() override;

private:
    static constexpr int kHeights = 511;  // tile heights minus the middle level: -255..255

    TileTexture texture_;
    int strength_ = 256;
    MaterialShift shift_ = kShapeGrain;
    std::vector<int> heights_;  // one span's heights
    // The region's colour at each height, worked out once per region: a
    // region's pixels share a handful of heights.
    std::array<std::uint32_t, kHeights> stamp_{};
    std::array<std::array<std::uint8_t, 3>, kHeights> moved_{};
    std::uint32_t regionStamp_ = 0;
};

}  // namespace canvora::engine2
