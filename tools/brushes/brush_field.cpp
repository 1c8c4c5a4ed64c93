/*
 * Holds a grid of doubles and the operations that shape a brush from it: resampling, turning,
 * blurring, noise and edge roughening. The work stays in floating point, and StrokePlanes rounds
 * the finished shape and texture to bytes as the last step. Operations return new fields and leave
 * their input as it was, so they can be chained. Row 0 is the bottom row.
 */
#include "tools/brushes/brush_field.h"

#include <algorithm>
#include <cmath>

namespace canvora::tools {

Field::Field(int width, int height, double fill)
    : width_(width), height_(height), values_(static_cast<std::size_t>(width) * height, fill) {}

// Bilinear between the four nearest values. Positions outside are pulled to the border first, and
// at the last column or row the neighbour is the pixel itself, so no read leaves the grid.
double Field::Sample(double x, double y) const {
    x = std::clamp(x, 0.0, width_ - 1.0);
    y = std::clamp(y, 0.0, height_ - 1.0);
    const int x0 = std::min(static_cast<int>(x), width_ - 1), y0 = std::min(static_cast<int>(y), height_ - 1);
    const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
    const double fx = x - x0, fy = y - y0;
    const double bottom = At(x0, y0) + (At(x1, y0) - At(x0, y0)) * fx;
    const double top = At(x0, y1) + (At(x1, y1) - At(x0, y1)) * fx;
    return bottom + (top - bottom) * fy;
}

// Mirrors along the diagonal rather than turning, so doing it twice gives the original back.
Field Field::Transposed() const {
    Field out(height_, width_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.At(y, x) = At(x, y);
    return out;
}

Field Field::Rotated(double degrees) const {
    const double angle = degrees * 3.14159265358979 / 180;
    const double c = std::cos(angle), s = std::sin(angle);
    // The small allowance keeps a quarter turn from gaining a pixel by rounding.
    const int width = static_cast<int>(std::ceil(std::abs(width_ * c) + std::abs(height_ * s) - 1e-9)) + 2;
    // The two extra pixels leave a margin around the turned plane: a 10 x 4 field turned by 90
    // degrees becomes 6 x 12.
    const int height = static_cast<int>(std::ceil(std::abs(width_ * s) + std::abs(height_ * c) - 1e-9)) + 2;
    Field out(width, height);
    const double cx = (width_ - 1) / 2.0, cy = (height_ - 1) / 2.0;
    const double ox = (width - 1) / 2.0, oy = (height - 1) / 2.0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Back into the plane: the turn undone.
            const double dx = x - ox, dy = y - oy;
            const double sx = cx + dx * c + dy * s, sy = cy - dx * s + dy * c;
            // Half a pixel beyond the outer centres still belongs to the plane, and Sample clamps
            // it to the border; pixels farther out keep the new field's default fill.
            if (sx < -0.5 || sy < -0.5 || sx > width_ - 0.5 || sy > height_ - 0.5) continue;
            out.At(x, y) = Sample(sx, sy);
        }
    }
    return out;
}

std::vector<std::uint8_t> Field::Bytes(double offset, double scale) const {
    std::vector<std::uint8_t> out(values_.size());
    for (std::size_t i = 0; i < values_.size(); ++i)
        out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(offset + scale * values_[i]), 0L, 255L));
    return out;
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Eases from 0 at edge0 to 1 at edge1, flat at both ends; the edges must differ. A quarter of the
// way gives 0.15625.
double SmoothStep(double edge0, double edge1, double v) {
    const double t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

namespace {

// One box pass along x (or y), edges clamped.
Field BoxPass(const Field& in, int radius, bool alongX) {
    Field out(in.Width(), in.Height());
    const int lines = alongX ? in.Height() : in.Width();
    const int length = alongX ? in.Width() : in.Height();
    auto at = [&](int line, int i) {
        i = std::clamp(i, 0, length - 1);
        return alongX ? in.At(i, line) : in.At(line, i);
    };
    for (int line = 0; line < lines; ++line) {
        // A running sum over 2 * radius + 1 values: each step adds the value entering the window
        // and drops the one leaving, so the cost per pixel does not grow with radius.
        double sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += at(line, i);
        for (int i = 0; i < length; ++i) {
            (alongX ? out.At(i, line) : out.At(line, i)) = sum / (2 * radius + 1);
            sum += at(line, i + radius + 1) - at(line, i - radius);
        }
    }
    return out;
}

}  // namespace

// Three box passes each way come close to a Gaussian and reach 3 * radius pixels; a radius below 1
// returns an unchanged copy.
Field Blur(const Field& field, int radius) {
    if (radius < 1) return field;
    Field out = field;
    for (int pass = 0; pass < 3; ++pass) out = BoxPass(BoxPass(out, radius, true), radius, false);
    return out;
}

SmoothNoise::SmoothNoise(double width, double height, double scaleX, double scaleY, Random& random)
    : scaleX_(scaleX),
      scaleY_(scaleY),
      lattice_(static_cast<int>(width / scaleX) + 3, static_cast<int>(height / scaleY) + 3, random) {}

double SmoothNoise::At(double x, double y) const { return lattice_.At(x / scaleX_, y / scaleY_); }

FractalNoise::FractalNoise(double width, double height, double scale, int octaves, double gain, Random& random,
                           double stretchX, double stretchY) {
    double weight = 1;
    for (int k = 0; k < octaves; ++k) {
        octaves_.emplace_back(SmoothNoise(width, height, scale * stretchX, scale * stretchY, random), weight);
        norm_ += weight;
        weight *= gain;
        // Each octave is twice as fine until the floor: scale 2 runs 2, 1, 0.75, 0.75. The stretch
        // factors apply after the floor.
        scale = std::max(scale / 2, 0.75);
    }
}

double FractalNoise::At(double x, double y) const {
    double sum = 0;
    for (const auto& [noise, weight] : octaves_) sum += weight * noise.At(x, y);
    // Dividing by the summed weights makes this a weighted mean, so adding octaves does not widen
    // the range. At least one octave is needed, or the divisor has no weight in it.
    return sum / norm_;
}

Field RoughenEdge(const Field& coverage, int radius, double amount, const FractalNoise& noise) {
    const Field soft = Blur(coverage, radius);
    Field out(coverage.Width(), coverage.Height());
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            // Noise moves the cut through the blurred edge by up to amount either way, for noise
            // within 0..1. With amount 0.3 and noise 0.75 the threshold is 0.65, and coverage
            // ramps from 0.55 to 0.75.
            const double threshold = 0.5 + amount * (noise.At(x, y) - 0.5) * 2;
            out.At(x, y) = SmoothStep(threshold - 0.1, threshold + 0.1, soft.At(x, y));
        }
    }
    return out;
}

// Both fields must have the same size, since width and height come from the shape alone and
// EncodeBrush rejects a plane that does not match them.
BrushPlanes StrokePlanes(const Field& shape, const Field& texture, bool upright) {
    BrushPlanes planes;
    const Field& turnedShape = upright ? shape.Transposed() : shape;
    planes.width = turnedShape.Width();
    planes.height = turnedShape.Height();
    planes.shape = turnedShape.Bytes(0, 255);
    // Texture is signed around 0: -1, 0 and 1 become 1, 128 and 255, with 128 leaving the paint
    // colour unchanged.
    planes.texture = (upright ? texture.Transposed() : texture).Bytes(128, 127);
    return planes;
}

}  // namespace canvora::tools
