// The skill-2 engine's name for the superellipse weights both engines share.
#pragma once

#include "engine/planes/superellipse.h"

namespace canvora::engine2 {
using engine::SuperellipseWeights;
}  // namespace canvora::engine2
