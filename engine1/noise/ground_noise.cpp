#include "engine1/noise/ground_noise.h"

#include <cstdint>

namespace canvora::engine1 {

engine::NoiseField GroundNoise(const PaintContext1& context) {
    return GroundNoise(context.materialData, context.canvasWidth, context.canvasHeight,
                       static_cast<std::uint32_t>(context.ImageID));
}

engine::NoiseField GroundNoise(const MaterialData* material, int width, int height, std::uint32_t seed) {
    // Seeded here as well as by Generate: Generate keeps the state for a
    // seed of 0, which must not be the clock's.
    engine::NoiseField field(seed);
    const double falloff = material ? material->noiseFalloff / 100.0 : 0.0;
    field.SetFalloff(falloff, kGroundNoiseAmplitude);
    field.Generate(width, height, 0, seed);
    return field;
}

}  // namespace canvora::engine1
