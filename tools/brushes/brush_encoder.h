// Writes the "BRS" brush resource (engine2/strokes/brush_format.h) from
// brush planes: the run-length lines of each present plane, coded by rows or
// by columns, whichever is shorter unless the caller chooses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/brushes/brush_planes.h"

namespace canvora::tools {

// The value a plane byte comes back as: the format keeps 7 bits, so every
// decoded value is odd or 0. 0 and 1 become 0, any other value v becomes
// v with its low bit set (2 becomes 3, 254 becomes 255).
constexpr std::uint8_t QuantizeBrushValue(std::uint8_t v) {
    return v > 1 ? static_cast<std::uint8_t>(v | 1) : 0;
}

enum class BrushCodingChoice { kShorter, kRows, kColumns };

// The resource bytes, or an empty vector with why in error when the planes
// cannot be coded (no shape plane, a side outside 1..the largest brush
// side, a plane of the wrong size, a percent outside 0..100).
std::vector<std::uint8_t> EncodeBrush(const BrushPlanes& planes, std::string& error,
                                      BrushCodingChoice choice = BrushCodingChoice::kShorter);

}  // namespace canvora::tools
