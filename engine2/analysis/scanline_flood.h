// The skill-2 engine's names for the scanline flood both engines share.
#pragma once

#include "engine/planes/scanline_flood.h"

namespace canvora::engine2 {
using engine::FloodFrom;
using engine::FloodSeed;
using engine::FloodSpan;
using engine::FloodStore;
}  // namespace canvora::engine2
