// Colouring the finished coverage rows of one shape: each covered pixel gets
// its paint, texture and light, then goes onto the target (a record without
// a layer block) or into its height layer, where a higher surface replaces a
// lower one, an equal one blends over it and a lower one stays hidden; a
// raised pixel casts its shadow when the light has a bevel.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "act/render/compose/edge_profile.h"
#include "act/render/compose/height_layers.h"
#include "act/render/compose/light_model.h"
#include "act/render/compose/shadow_caster.h"
#include "act/render/paint/paint_sampler.h"
#include "act/render/paint/texture_set.h"
#include "act/render/scan_converter.h"

class Image;

namespace canvora::act {

// What stays the same through a rendering.
struct ShadeSettings {
    int weight = 256;  // 0..256: share of each paint's coverage
    int intensity = 128;
    int lightScale = 256;
    int bevel = 2;  // 0: no shadows
};

// How the current shape is shaded.
struct ShapeShading {
    int layer = -1;             // -1: onto the target
    bool profiled = false;      // the layer block names an edge profile
    bool interiorOnly = false;  // paint mode 2: the profile runs inward
    int gloss = 0;
    int flatShade = 0;
    const ProfileTables* tables = nullptr;
};

class ShadeSink : public CoverageSink {
public:
    ShadeSink(Image& target, PaintSampler& sampler, const TextureSet& textures, HeightLayers& layers,
              const LightModel& light, const ShadeSettings& settings);

    void Begin(const ShapeShading& shape);
    void ShadeRow(const CoverageRow& row) override;

private:
    // Texture, light and coverage of one sampled pixel; false when the paint
    // draws nothing there. Leaves the height above the layer's base in height.
    bool ShadePixel(const CoverageRow& row, int x, PaintedPixel& pixel, int& coverage, int& height);
    int LitShade(const EdgeDistanceSums* sums, int x, int& profileIndex) const;
    void IntoLayer(const CoverageRow& row);
    void OntoTarget(const CoverageRow& row);

    Image& target_;
    PaintSampler& sampler_;
    const TextureSet& textures_;
    HeightLayers& layers_;
    const LightModel& light_;
    ShadeSettings settings_;
    ShadowCaster caster_;
    ShapeShading shape_;
    // How far the current shape's shadows can fall, when it casts any.
    bool casts_ = false;
    int castX_ = 0, castY_ = 0;
    // The casters of the row being drawn at one height, cast together.
    std::vector<ShadowCaster::Caster> casters_;
    std::int64_t casterHeight_ = 0;
    // Per rendering: the shadow strength of each coverage.
    std::array<std::int64_t, 256> strengthOf_{};
    // Per shape: the profile's heights made whole.
    std::array<int, 256> wholeProfileHeight_{};
    // Per row: whether the paint is asked at each pixel (else flatPaint_ or
    // the running colour), and whether a texture jitters it.
    bool samplesEachPixel_ = true;
    PaintedPixel flatPaint_;
    bool textured_ = false;
};

}  // namespace canvora::act
