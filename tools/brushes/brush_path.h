// Paths that pens, pastel sticks and threads are drawn along: a cubic curve
// sampled densely, a nib dragged along it, and the nearest point of it.
#pragma once

#include <functional>
#include <vector>

#include "tools/brushes/brush_field.h"

namespace canvora::tools {

struct Point {
    double x = 0;
    double y = 0;
};

struct PathSample {
    Point at;
    Point tangent;  // unit length
    double t = 0;   // 0 at the start, 1 at the end
    double s = 0;   // arc length from the start, pixels
};

// A cubic curve from `from` to `to`, given in fractions of a box (0..1
// across its width and its height).
struct Curve {
    Point from, control1, control2, to;
};

// The curve laid over a width x height box, sampled about every step pixels.
std::vector<PathSample> SampleCurve(const Curve& curve, int width, int height, double step = 0.5);
// The same for a curve given in pixels.
std::vector<PathSample> SampleCurvePixels(const Curve& curve, double step = 0.5);

// A round nib of the given radius, or a chisel: a flat nib halfLength either
// side of its centre and halfThickness thick, turned by angle (radians).
struct Nib {
    bool chisel = false;
    double radius = 1;
    double halfLength = 1;
    double halfThickness = 0.5;
    double angle = 0;
};

// What a nib covers when dragged along the path (0..1, anti-aliased); the
// nib's size at each sample is scaled by pressure(t).
Field DragNib(int width, int height, const std::vector<PathSample>& path, const Nib& nib,
              const std::function<double(double)>& pressure);

// The path point nearest to p: its sample index and the signed distance
// (positive to the left of the path's direction).
struct PathHit {
    std::size_t index = 0;
    double distance = 0;
};
PathHit NearestOnPath(const std::vector<PathSample>& path, Point p);

}  // namespace canvora::tools
