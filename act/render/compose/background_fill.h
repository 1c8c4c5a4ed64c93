// The background a rendering starts from when it does not keep the target's
// pixels: one colour, jittered by the colour textures when they are on.
#pragma once

#include <cstdint>

#include "act/render/paint/texture_set.h"

class Image;

namespace canvora::act {

// Fills a 24-bit target. Only the hue, chroma and lightness generators
// touch the background; the coverage one has nothing to cover.
void FillBackground(Image& target, std::uint8_t red, std::uint8_t green, std::uint8_t blue, const TextureSet& textures);

}  // namespace canvora::act
