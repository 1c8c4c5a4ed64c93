/*
 * Makes noise from lattices of random values whose indices wrap, so the pattern repeats across the
 * tile. TileNoise converts a pixel to each octave's lattice coordinates, LatticeNoise blends the
 * four values around that point, and the weighted sum is divided by the total weight. The
 * constructors draw from the shared generator, so their order decides the result.
 */
#include "tools/materials/tileable_noise.h"

#include <cmath>

namespace canvora::tools {
namespace {

// Slope and curvature are 0 at both ends, so neighbouring cells join without a crease.
double Smooth(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The remainder of a negative index is negative in C++: -1 with n = 8 gives -1, then 7.
int Wrap(int i, int n) {
    i %= n;
    return i < 0 ? i + n : i;
}

}  // namespace

LatticeNoise::LatticeNoise(int cellsX, int cellsY, Random& random)
    : cellsX_(cellsX), cellsY_(cellsY), values_(static_cast<std::size_t>(cellsX) * cellsY) {
    for (double& v : values_) v = random.Uniform();
}

double LatticeNoise::Value(int i, int j) const {
    return values_[static_cast<std::size_t>(Wrap(j, cellsY_)) * cellsX_ + Wrap(i, cellsX_)];
}

double LatticeNoise::At(double u, double v) const {
    const double fu = std::floor(u), fv = std::floor(v);
    const int i = static_cast<int>(fu), j = static_cast<int>(fv);
    const double tu = Smooth(u - fu), tv = Smooth(v - fv);
    const double top = Value(i, j) + (Value(i + 1, j) - Value(i, j)) * tu;
    const double bottom = Value(i, j + 1) + (Value(i + 1, j + 1) - Value(i, j + 1)) * tu;
    return top + (bottom - top) * tv;
}

TileNoise::TileNoise(int size, int cellsX, int cellsY, int octaves, double gain, Random& random)
    : size_(size) {
    double weight = 1;
    for (int k = 0; k < octaves; ++k) {
        octaves_.emplace_back(LatticeNoise(cellsX << k, cellsY << k, random), weight);
        cells_.emplace_back(cellsX << k, cellsY << k);
        norm_ += weight;
        weight *= gain;
    }
}

double TileNoise::At(double x, double y) const {
    double sum = 0;
    for (std::size_t k = 0; k < octaves_.size(); ++k) {
        sum += octaves_[k].second * octaves_[k].first.At(x * cells_[k].first / size_, y * cells_[k].second / size_);
    }
    return sum / norm_;
}

}  // namespace canvora::tools
