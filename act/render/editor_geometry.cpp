/*
 * Classes a point against a rectangle by or-ed side bits, and turns a drag vector into an angle by
 * quadrant.
 */
#include "act/render/editor_geometry.h"

#include <cmath>

namespace canvora::act {

int ClipCode(double x, double y, const ViewRect& rect) {
    int code = 0;
    if (x < rect.left) code |= 1;
    if (x > rect.right) code |= 2;
    if (y < rect.top) code |= 4;
    if (y > rect.bottom) code |= 8;
    return code;
}

double PointAngle(double dx, double dy, bool turnWithY) {
    double angle;
    if (std::fabs(dx) < 0.001) {
        // A zero vector also lands here and gets 4.71.
        angle = dy > 0 ? 1.57 : 4.71;
    } else if (dy != 0) {
        angle = std::atan(dy / dx);
        // atan covers only the right half plane: (-1, 1) gives -0.785, and adding 3.14 makes
        // 2.355.
        if (dx < 0) angle += 3.14;
        else if (dy < 0) angle += 6.28;
    } else if (dx > 0) {
        angle = 0;
    } else {
        return 3.14;
    }
    return turnWithY ? angle : 6.28 - angle;
}

}  // namespace canvora::act
