#include "engine/random/noise_field.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/random/random_word.h"
#include "imaging/scale/scale_kernels.h"

namespace canvora::engine {

namespace {

// Built once: the weights are the same for every field.
const std::array<int, 4 * NoiseField::kCells>& BicubicTable() {
    static const std::array<int, 4 * NoiseField::kCells> table = [] {
        std::array<int, 4 * NoiseField::kCells> t{};
        IMAGE_MakeBicubicTable(t.data());
        return t;
    }();
    return table;
}

// A picture coordinate mapped onto 0..limit of the grid (64-bit, so no
// coordinate overflows; outside the picture reads the nearest edge).
std::int64_t GridPosition(int v, int size, std::int64_t limit) {
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(v) * limit / size, 0, limit);
}

}  // namespace

NoiseField::NoiseField() : grid(static_cast<std::size_t>(kSide) * kSide, 0) {}

NoiseField::NoiseField(std::uint32_t seed) : Rand521(seed), grid(static_cast<std::size_t>(kSide) * kSide, 0) {}

int NoiseField::CubicWeight(int tap, int i) const { return BicubicTable()[4 * static_cast<std::size_t>(i) + tap + 1]; }

int NoiseField::SetFalloff(double falloff, int newAmplitude) {
    amplitude = std::max(newAmplitude, 0);
    for (int i = 0; i < kLevels; ++i) {
        const double v = std::exp(-i * falloff) * amplitude;
        // A negative falloff grows the octaves; keep them representable.
        octaves[i] = std::isnan(v) ? 0 : static_cast<int>(std::min(v, double(INT_MAX)));
    }
    return 1;
}

int NoiseField::ClampToAmplitude(std::int64_t v) const {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, amplitude));
}

void NoiseField::WrapEdges() {
    for (int j = 0; j < kSide; ++j) {
        Cell(j, kCells) = Cell(j, 0);
        Cell(kCells, j) = Cell(0, j);
    }
}

int NoiseField::Generate(int newWidth, int newHeight, int tile, std::uint32_t seed) {
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
    jitter = octaves[kLevels - 1];
    if (seed != 0) Seed(seed);

    auto corner = [&] { return ClampToAmplitude(std::int64_t(Next() >> 24) * amplitude / 256); };
    Cell(0, 0) = corner();
    Cell(0, kCells) = corner();
    Cell(kCells, 0) = corner();
    Cell(kCells, kCells) = corner();

    for (int level = 0, g = kCells; g >= 2; ++level, g /= 2) {
        const int d = octaves[level];
        const int h = g / 2;
        if (tile) WrapEdges();
        auto disp = [&] { return std::int64_t(SignedFromWord(Next(), d)); };
        for (int r = 0; r < kCells; r += g) {
            for (int c = 0; c < kCells; c += g) {
                // Draw order matters for repeatability: top, bottom, left, right, centre.
                const int top = ClampToAmplitude((std::int64_t(Cell(r, c)) + Cell(r, c + g)) / 2 + disp());
                const int bottom =
                    ClampToAmplitude((std::int64_t(Cell(r + g, c)) + Cell(r + g, c + g)) / 2 + disp());
                const int left = ClampToAmplitude((std::int64_t(Cell(r, c)) + Cell(r + g, c)) / 2 + disp());
                const int right =
                    ClampToAmplitude((std::int64_t(Cell(r, c + g)) + Cell(r + g, c + g)) / 2 + disp());
                const int centre =
                    ClampToAmplitude((std::int64_t(left) + right + bottom + top) / 4 + disp());
                Cell(r, c + h) = top;
                Cell(r + g, c + h) = bottom;
                Cell(r + h, c) = left;
                Cell(r + h, c + g) = right;
                Cell(r + h, c + h) = centre;
            }
        }
    }
    // The last level writes fresh values on the far edges; wrap once more so
    // a tiled field really matches at its seam.
    if (tile) WrapEdges();
    return 1;
}

int NoiseField::Sample(int x, int y) const {
    const std::int64_t fx = GridPosition(x, width, std::int64_t(kCells) * 256);
    const std::int64_t fy = GridPosition(y, height, std::int64_t(kCells) * 256);
    const int c = static_cast<int>(fx / 256);
    const int r = static_cast<int>(fy / 256);
    const int c1 = c < kCells ? c + 1 : c;
    const int r1 = r < kCells ? r + 1 : r;
    const std::int64_t tx = c >= kCells ? 256 : fx % 256;
    const std::int64_t ty = r >= kCells ? 256 : fy % 256;
    const std::int64_t top = At(r, c) + (std::int64_t(At(r, c1)) - At(r, c)) * tx / 256;
    const std::int64_t bottom = At(r1, c) + (std::int64_t(At(r1, c1)) - At(r1, c)) * tx / 256;
    return ClampToAmplitude(top + (bottom - top) * ty / 256);
}

int NoiseField::SampleJitter(int x, int y) {
    const int c = static_cast<int>(GridPosition(x, width, kCells));
    const int r = static_cast<int>(GridPosition(y, height, kCells));
    return ClampToAmplitude(std::int64_t(At(r, c)) + Signed(jitter));
}

}  // namespace canvora::engine
