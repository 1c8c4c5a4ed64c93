// What the passes share: the tables they take and the check they make before
// touching a picture (every image they read or write has the canvas size and
// the depth they expect, so no row or column is read outside an image).
#pragma once

#include <array>
#include <cstdint>

#include "engine/planes/image_plane.h"

namespace canvora::engine2 {

// A 256-entry table indexed by an 8-bit level (focus value, colour distance,
// channel value); a profile curve's table.
using LevelTable = std::array<std::uint8_t, 256>;

using engine::Fits;

}  // namespace canvora::engine2
