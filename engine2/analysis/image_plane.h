// The skill-2 engine's names for the plane access both engines share.
#pragma once

#include "engine/planes/image_plane.h"

namespace canvora::engine2 {
using engine::ImagePlane;
using engine::PlaneOf;
}  // namespace canvora::engine2
