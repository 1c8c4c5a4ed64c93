// Small geometry an editor of act pictures works with: where a point lies
// against the view's destination, and the direction of a drag.
#pragma once

#include "act/render/shape_transform.h"

namespace canvora::act {

// Out-code of (x, y) against the rectangle: 1 left of it, 2 right, 4 above,
// 8 below, or-ed; 0 inside (edges included).
int ClipCode(double x, double y, const ViewRect& rect);

// Direction of (dx, dy) in radians, 0 up to 6.28, with the two-decimal
// constants pictures were edited with (3.14 for a half turn): counted with
// the y axis when turnWithY is true, else the other way round (6.28 minus
// it). A vector pointing left along x is 3.14 either way.
double PointAngle(double dx, double dy, bool turnWithY);

}  // namespace canvora::act
