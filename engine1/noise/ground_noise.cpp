#include "engine1/noise/ground_noise.h"

#include <cstdint>

namespace canvora::engine1 {

engine::NoiseField GroundNoise(const PaintContext1& context) {
    const auto seed = static_cast<std::uint32_t>(context.ImageID);
    // Seeded here as well as by Generate: Generate keeps the state for a
    // seed of 0, which must not be the clock's.
    engine::NoiseField field(seed);
    const double falloff = context.materialData ? context.materialData->noiseFalloff / 100.0 : 0.0;
    field.SetFalloff(falloff, kGroundNoiseAmplitude);
    field.Generate(context.canvasWidth, context.canvasHeight, 0, seed);
    return field;
}

}  // namespace canvora::engine1
