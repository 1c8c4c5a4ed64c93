// The cardioid bulge of the form mesh.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/form/cardioid_shape.h"
#include "engine/random/noise_field.h"
#include "engine2/form/form_deformer.h"

namespace canvora::engine2 {

namespace {

constexpr double kCardioidFalloff = 0.5;
constexpr int kNoiseAmplitude = 255;
constexpr std::uint32_t kCardioidSeedOffset = 5;
// How fast a point beyond an edge spreads away from the middle line when it
// is folded back: by 1 + kSpread x (overshoot / side)^3.
constexpr double kSpread = 500;

using engine::CardioidShape;

// Smallest and largest x and y of the transformed corners, edge middles and centre.
void Extent(const CardioidShape& shape, double w1, double h1, double* minX, double* maxX, double* minY,
            double* maxY) {
    *minX = *minY = HUGE_VAL;
    *maxX = *maxY = -HUGE_VAL;
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j) {
            double x, y;
            shape.Apply(w1 * j / 2, h1 * i / 2, &x, &y);
            *minX = std::min(*minX, x), *maxX = std::max(*maxX, x);
            *minY = std::min(*minY, y), *maxY = std::max(*maxY, y);
        }
}

// A coordinate u beyond 0 or last is mirrored back inside; the other
// coordinate v spreads from its middle line by 1 + kSpread (overshoot /
// last)^3 and shears by the jitter (drawn only when u was outside).
template <typename Jitter>
void FoldBack(double& u, double& v, double last, double lastV, Jitter jitter) {
    if (u < 0) {
        v = lastV / 2 + (v - lastV / 2) * (1 + kSpread * std::pow(-u / last, 3));
        u = -u;
        v += (jitter() - 128) * u / 128;
    }
    if (u > last) {
        const double t = u - last;
        v = lastV / 2 + (v - lastV / 2) * (1 + kSpread * std::pow(t / last, 3));
        u = last - t;
        v -= (jitter() - 128) * t / 128;
    }
}

}  // namespace

int FormDeformer::Cardioid(double amplitude, double centre, double scale) {
    if (amplitude == 0 || !std::isfinite(amplitude) || !std::isfinite(centre) || !std::isfinite(scale)) return 0;
    const double w1 = width_ - 1, h1 = height_ - 1;
    engine::NoiseField noise(0);
    noise.SetFalloff(kCardioidFalloff, kNoiseAmplitude);
    noise.Generate(gx_ + 1, gy_ + 1, 0, static_cast<std::uint32_t>(context_->ImageID) + kCardioidSeedOffset);
    const double q = 1 / (scale == 0 ? 1 : scale);

    // Fit the shape to the canvas: first its size, then its place.
    CardioidShape shape{amplitude, w1 / 2, h1 * centre};
    double minX, maxX, minY, maxY;
    Extent(shape, w1, h1, &minX, &maxX, &minY, &maxY);
    shape.sx = w1 / (maxX - minX + 1);
    shape.sy = h1 / (maxY - minY + 1);
    Extent(shape, w1, h1, &minX, &maxX, &minY, &maxY);
    shape.ox = -minX;
    shape.oy = -minY;

    // Row-major order matters: the jitter draws follow the branches taken.
    for (int i = 0; i <= gy_; ++i)
        for (int j = 0; j <= gx_; ++j) {
            const std::size_t k = Index(j, i);
            double x, y;
            shape.Apply(nodeX_[k], nodeY_[k], &x, &y);
            x = w1 / 2 + (x - w1 / 2) * q;
            y = h1 / 2 + (y - h1 / 2) * q;
            // Fold what left the canvas back in, spreading it from the middle
            // line and shearing it with the jitter.
            auto jitter = [&] { return noise.SampleJitter(j, i); };
            FoldBack(x, y, w1, h1, jitter);
            FoldBack(y, x, h1, w1, jitter);
            Store(k, x, y);
        }
    return 1;
}

}  // namespace canvora::engine2
