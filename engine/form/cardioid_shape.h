// The cardioid bulge both engines' form meshes bend the picture with: about a
// centre (cx, cy), a point at (dx, dy) from it moves to k (dx, dy) with
// k = 1 - amplitude x sin(atan(dy / |dx|)) (1 - amplitude straight above
// the centre, 1 + amplitude straight below it), so points on the side of
// growing y are pulled toward the centre and the others pushed away; the
// result is then scaled and offset to fit the canvas (each mesh fits it its
// own way).
#pragma once

#include <cmath>

namespace canvora::engine {

struct CardioidShape {
    double amplitude = 0;
    double cx = 0, cy = 0;
    double sx = 1, sy = 1, ox = 0, oy = 0;

    void Apply(double x, double y, double* outX, double* outY) const {
        const double dx = x - cx, dy = y - cy;
        double k;
        if (dx == 0) k = dy > 0 ? 1 - amplitude : 1 + amplitude;
        else k = 1 - amplitude * std::sin(std::atan(dy / std::abs(dx)));
        *outX = (cx + k * dx) * sx + ox;
        *outY = (cy + k * dy) * sy + oy;
    }
};

}  // namespace canvora::engine
