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

// Grid cell of a position along one axis (in 1/256 of a cell): the first of
// the two points, the second, and the weight of the second.
struct GridCell {
    int first;
    int second;
    std::int64_t fraction;
};

GridCell CellAt(std::int64_t position) {
    const int cell = static_cast<int>(position / 256);
    if (cell >= NoiseField::kCells) return {cell, cell, 256};
    return {cell, cell + 1, position % 256};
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

// Inlined into the row sampler, which calls it for every pixel of a picture.
[[gnu::always_inline]] inline int NoiseField::Blend(const int* row0, const int* row1, std::int64_t ty, int c, int c1,
                                                    std::int64_t tx) const {
    const std::int64_t top = row0[c] + (std::int64_t(row0[c1]) - row0[c]) * tx / 256;
    const std::int64_t bottom = row1[c] + (std::int64_t(row1[c1]) - row1[c]) * tx / 256;
    return ClampToAmplitude(top + (bottom - top) * ty / 256);
}

int NoiseField::Sample(int x, int y) const {
    const GridCell column = CellAt(GridPosition(x, width, std::int64_t(kCells) * 256));
    const GridCell row = CellAt(GridPosition(y, height, std::int64_t(kCells) * 256));
    return Blend(GridRow(row.first), GridRow(row.second), row.fraction, column.first, column.second, column.fraction);
}

void NoiseField::SampleRow(int y, int* out, int count) const { SampleSpan(y, 0, count, out); }

void NoiseField::SampleSpan(int y, int x0, int count, int* out) const {
    // Columns left of the picture read its first column.
    int lead = 0;
    for (; lead < count && x0 + lead < 0; ++lead) out[lead] = Sample(x0 + lead, y);
    if (lead == count) return;
    constexpr std::int64_t kLimit = std::int64_t(kCells) * 256;
    const GridCell row = CellAt(GridPosition(y, height, kLimit));
    const int* row0 = GridRow(row.first);
    const int* row1 = GridRow(row.second);
    // x * kLimit / width stepped exactly: a whole part per pixel plus a carry
    // whenever the remainders add up to a width.
    const std::int64_t whole = kLimit / width, part = kLimit % width;
    const std::int64_t first = std::int64_t(x0 + lead) * kLimit;
    std::int64_t position = first / width, remainder = first % width;
    for (int x = lead; x < count; ++x) {
        const GridCell column = CellAt(std::min(position, kLimit));
        out[x] = Blend(row0, row1, row.fraction, column.first, column.second, column.fraction);
        position += whole;
        remainder += part;
        if (remainder >= width) {
            remainder -= width;
            ++position;
        }
    }
}

int NoiseField::SampleCubic(int x, int y) const {
    constexpr int kLast = kCells - 1;  // the cubic reads the first 256 rows and columns only
    const std::int64_t column = GridPosition(x, width, std::int64_t(kCells) * 256);
    const std::int64_t row = GridPosition(y, height, std::int64_t(kCells) * 256);
    const int c = static_cast<int>(column / 256), fx = static_cast<int>(column % 256);
    const int r = static_cast<int>(row / 256), fy = static_cast<int>(row % 256);
    const int columns[4] = {std::max(c - 1, 0), std::min(c, kLast), std::min(c + 1, kLast), std::min(c + 2, kLast)};
    std::int64_t sum = 0;
    for (int k = 0; k < 4; ++k) {
        const int* line = GridRow(std::clamp(r - 1 + k, 0, kLast));
        std::int64_t across = 0;
        for (int j = 0; j < 4; ++j) across += std::int64_t(CubicWeight(j - 1, fx)) * line[columns[j]];
        sum += CubicWeight(k - 1, fy) * (across / 256);
    }
    return static_cast<int>(std::clamp<std::int64_t>(sum / 256, 0, 255));
}

template <bool kWrap>
void NoiseField::SmoothRounds(int passes) {
    // (column, row) offsets of the eight neighbours.
    static constexpr int kOffsets[8][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int pass = 0; pass < passes; ++pass) {
        for (int r = 0; r < kSide; ++r) {
            for (int c = 0; c < kSide; ++c) {
                std::int64_t sum = 0;
                int count = 0;
                for (const auto& o : kOffsets) {
                    int nc = c + o[0], nr = r + o[1];
                    if constexpr (kWrap) {
                        nc = (nc + kSide) % kSide;
                        nr = (nr + kSide) % kSide;
                    } else if (nc < 0 || nc > kCells || nr < 0 || nr > kCells) {
                        continue;
                    }
                    sum += At(nr, nc);
                    ++count;
                }
                Cell(r, c) = static_cast<int>(sum / count);
            }
        }
    }
}

void NoiseField::Smooth(int passes) { SmoothRounds<false>(passes); }

void NoiseField::SmoothTiled(int passes) { SmoothRounds<true>(passes); }

int NoiseField::JitterColumn(int x) const { return static_cast<int>(GridPosition(x, width, kCells)); }

int NoiseField::JitterRow(int y) const { return static_cast<int>(GridPosition(y, height, kCells)); }

}  // namespace canvora::engine
