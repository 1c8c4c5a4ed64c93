// The noise field of a skill-1 run's ground and material passes: fractal
// noise over the canvas with the material's falloff, amplitude 255 (samples
// in 0..255), not tiled, seeded with the run's ImageID. Fields made for one
// run are equal, and the same ImageID gives the same field in every run:
// ImageID 0 is a seed of its own like any other, never the clock.
#pragma once

#include <cstdint>

#include "engine/random/noise_field.h"
#include "engine1/paint_context1.h"

namespace canvora::engine1 {

inline constexpr int kGroundNoiseAmplitude = 255;

// The field for context: falloff = the material's noise falloff / 100 (0
// without a material), generated over the canvas size.
engine::NoiseField GroundNoise(const PaintContext1& context);
// The same field for a material record (none: falloff 0), a size and a seed.
engine::NoiseField GroundNoise(const MaterialData* material, int width, int height, std::uint32_t seed);

}  // namespace canvora::engine1
