// The drawing ground of the brush makers: a plane of real values, smooth
// noise to vary it, and the few operations every brush kind uses.
// Coordinates are pixels, (x, y) with y counting stored rows (row 0 at the
// bottom), as in the planes the makers return.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/brushes/brush_planes.h"
#include "tools/materials/tileable_noise.h"

namespace canvora::tools {

class Field {
public:
    Field() = default;
    Field(int width, int height, double fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    double& At(int x, int y) { return values_[Index(x, y)]; }
    double At(int x, int y) const { return values_[Index(x, y)]; }
    // Bilinear between the pixels; outside the plane the nearest edge pixel.
    double Sample(double x, double y) const;
    // (x, y) becomes (y, x): a maker that draws along x makes an upright brush.
    Field Transposed() const;
    // Turned by degrees (counter-clockwise as stored, rows counting up) about
    // its centre, into the box that holds it; 0 where the plane does not reach.
    Field Rotated(double degrees) const;
    // round(offset + scale x value) limited to 0..255, rows bottom-up.
    std::vector<std::uint8_t> Bytes(double offset, double scale) const;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    std::vector<double> values_;
};

double Clamp01(double v);
// 0 below edge0, 1 above edge1, smooth between (edge0 > edge1 turns it round).
double SmoothStep(double edge0, double edge1, double v);

// Three passes of a box of the given radius: close to a gaussian; edges clamp.
Field Blur(const Field& field, int radius);

// Smooth value noise, 0..1, with features about scaleX by scaleY pixels,
// over an area of width x height pixels (it repeats only beyond it).
class SmoothNoise {
public:
    SmoothNoise(double width, double height, double scaleX, double scaleY, Random& random);
    double At(double x, double y) const;

private:
    double scaleX_, scaleY_;
    LatticeNoise lattice_;
};

// Octaves of smooth noise from scale down, each half the size and gain times
// the weight of the one before; 0..1, about 0.5 on average.
class FractalNoise {
public:
    FractalNoise(double width, double height, double scale, int octaves, double gain, Random& random,
                 double stretchX = 1, double stretchY = 1);
    double At(double x, double y) const;

private:
    std::vector<std::pair<SmoothNoise, double>> octaves_;
    double norm_ = 0;
};

// A coverage (0..1) whose edge is broken by noise, as ink or pigment bleeds
// into and skips over paper fibres: the coverage is softened over radius
// pixels and cut again at a threshold that noise moves by up to amount.
// Inside and outside stay as they were.
Field RoughenEdge(const Field& coverage, int radius, double amount, const FractalNoise& noise);

// The planes of a brush drawn with its stroke along x: shape 0..1 and
// texture -1..1 around the neutral 128; upright turns the stroke to run
// along the rows.
BrushPlanes StrokePlanes(const Field& shape, const Field& texture, bool upright);

}  // namespace canvora::tools
