// A user focus record as base decodes one: centre, long axis, width ratio
// and angle, in pixels of the canvas with stored rows.
#pragma once

#include <cmath>

#include "records/focus_spot.h"

namespace canvora::engine1 {

inline FocusSpot UserSpot(int centreX, int centreY, int length, double ratio, double angle = 0) {
    FocusSpot s{};
    s.centreX = centreX;
    s.centreY = centreY;
    s.length = length;
    s.ratio = ratio;
    s.width = static_cast<int>(length * ratio);
    s.angle = angle;
    s.cosAngle = std::cos(angle);
    s.sinAngle = std::sin(angle);
    return s;
}

}  // namespace canvora::engine1
