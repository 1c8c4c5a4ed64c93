// Deterministic random numbers and noise that repeats with whole periods
// across a tile, for the material generator.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace canvora::tools {

// mt19937 is fully specified, so the same seed gives the same bitmaps everywhere;
// the conversions below are ours for the same reason.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    double Uniform() {  // 0 <= value < 1
        const std::uint64_t a = engine_() >> 5, b = engine_() >> 6;
        return (a * 67108864.0 + b) / 9007199254740992.0;
    }
    double Uniform(double from, double to) { return from + (to - from) * Uniform(); }
    int Below(int n) { return static_cast<int>(Uniform() * n); }

private:
    std::mt19937 engine_;
};

// Value noise on a periodic lattice of cellsX x cellsY random values: sampled
// at lattice coordinates, it wraps at cellsX and cellsY, smooth in between.
class LatticeNoise {
public:
    LatticeNoise(int cellsX, int cellsY, Random& random);
    double At(double u, double v) const;  // 0..1

private:
    double Value(int i, int j) const;
    int cellsX_, cellsY_;
    std::vector<double> values_;
};

// Octaves of lattice noise over a tile of `size` pixels: octave k has
// cells x 2^k lattice cells on each axis, weighted gain^k; 0..1 on average 0.5.
class TileNoise {
public:
    TileNoise(int size, int cellsX, int cellsY, int octaves, double gain, Random& random);
    double At(double x, double y) const;

private:
    int size_;
    double norm_ = 0;
    std::vector<std::pair<LatticeNoise, double>> octaves_;
    std::vector<std::pair<int, int>> cells_;
};

}  // namespace canvora::tools
