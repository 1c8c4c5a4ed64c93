// Casting the shadows of raised pixels: a ray from each pixel toward the
// light's shadow direction, falling from the caster's height to the ground
// at its end. Where it meets the surface of a lower layer that layer receives
// the shadow; where it reaches the ground, the background does.
//
// A shadow only ever raises a shadow byte (the larger one stays) and reads
// only the layers below the caster's, so the casts of a row may be made in
// any order once the row is drawn: they are made together, step by step
// along the walk, for the pixels of one caster height.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "act/render/compose/height_layers.h"
#include "act/render/compose/light_model.h"

namespace canvora::act {

class ShadowCaster {
public:
    struct Caster {
        int x;
        std::int64_t strength;  // m, above 0
    };

    ShadowCaster(HeightLayers& layers, const LightModel& light);

    // Casts from the pixels (x, stored row y) of layer k, all at caster
    // height u (a multiple of 256 above 0), in increasing x. Only points
    // inside the target are visited.
    void Cast(int y, int k, std::int64_t u, std::span<const Caster> casters);

    // Whether a cast passes the blocks of a lower layer's row whose heights
    // the ray cannot meet (the default) or looks at every pixel; the shadows
    // are the same.
    void UseHeightBlocks(bool use) { useHeightBlocks_ = use; }

private:
    // The walk's steps from (0, 0) for caster height u; a walk is the same
    // from every start, so it is made once per height.
    void PrepareWalk(std::int64_t u);
    void OntoLayersBelow(int y, int k, std::int64_t u, std::span<const Caster> casters);
    void OntoGround(int y, std::int64_t u, std::span<const Caster> casters);

    // Per layer, the lowest and highest height byte of the covered pixels in
    // each block of 64 columns of a row: a ray whose heights lie
    // outside them meets no pixel of the block. A row's blocks are worked out
    // when a cast first reads it, and again once the layer was drawn into.
    static constexpr int kBlockShift = 6;
    struct HeightRange {
        std::uint8_t lowest = 255, highest = 0;  // none covered: lowest above highest
    };
    struct LayerHeights {
        PixelBox box;  // the layer's pixels they were worked out for
        int firstBlock = 0, blocks = 0;
        std::vector<std::uint64_t> madeAt;  // per row: the layer's rowsDrawn then (~0: not made)
        std::vector<HeightRange> ranges;
    };
    // Row y's ranges of layer k, from its first block on.
    const HeightRange* HeightsOfRow(int k, int y);

    HeightLayers& layers_;
    const LightModel& light_;
    std::array<LayerHeights, HeightLayers::kMaxLayers> heights_;
    bool useHeightBlocks_ = true;
    std::int64_t walkHeight_ = -1;
    std::int64_t steps_ = 0;  // S: the walk's full length
    // The first steps, as far as a walk from inside the target can stay in it.
    std::vector<std::pair<int, int>> offsets_;
    // The ground shadow of each caster of the row being cast.
    std::vector<std::uint8_t> weights_;
};

}  // namespace canvora::act
