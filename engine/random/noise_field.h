// NoiseField: a fractal noise surface on a 257 x 257 grid, built by midpoint
// displacement from its own Rand521 and sampled stretched over a picture of
// any size. Grid values lie in 0..amplitude. Usable after SetFalloff and
// Generate (before that every value is 0); each object belongs to one thread.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/random/rand521.h"

namespace canvora::engine {

class NoiseField : public Rand521 {
public:
    static constexpr int kCells = 256;           // the grid has kCells + 1 points a side
    static constexpr int kSide = kCells + 1;
    static constexpr int kLevels = 9;            // octaves 0 (coarsest) .. 8 (jitter)

    // Seeded from the clock (see Rand521); painting paths use the seeded form
    // or pass a seed to Generate.
    NoiseField();
    explicit NoiseField(std::uint32_t seed);

    // Amplitude stored (negative counts as 0); octave i = trunc(exp(-i * falloff) * amplitude).
    // Returns 1.
    int SetFalloff(double falloff, int amplitude);
    // Builds the grid for a picture of width x height (each at least 1). A tile
    // flag makes the field wrap: its last row and column repeat the first. A
    // seed other than 0 reseeds the generator; 0 continues its sequence. Returns 1.
    int Generate(int width, int height, int tile, std::uint32_t seed);

    // Bilinear value at picture position (x, y); positions outside the picture
    // read the nearest edge. 0..amplitude.
    int Sample(int x, int y) const;
    // Sample at (0, y) .. (count - 1, y) into out, without a division per
    // pixel: what a pass over a whole picture row needs.
    void SampleRow(int y, int* out, int count) const;
    // Sample at (x0, y) .. (x0 + count - 1, y) into out, the same way.
    void SampleSpan(int y, int x0, int count, int* out) const;
    // Nearest grid value plus a random offset of the finest octave, 0..amplitude;
    // positions outside the picture read the nearest edge. Draws once.
    int SampleJitter(int x, int y) { return JitterAt(JitterRow(y), JitterColumn(x)); }
    // SampleJitter in two halves, for a pass that reads every pixel: the grid
    // column of x and row of y (kept per column and per row by the caller),
    // then the jittered value at that row and column. Same values, same draws.
    int JitterColumn(int x) const;
    int JitterRow(int y) const;
    // Inline: the blots draw two for every pixel of a canvas.
    [[gnu::always_inline]] int JitterAt(int r, int c) {
        return ClampToAmplitude(std::int64_t{At(r, c)} + Signed(jitter));
    }
    // Bicubic value at picture position (x, y) over the grid's first 256 rows
    // and columns (neighbours beyond 255 read 255), limited to 0..255;
    // positions outside the picture read the nearest edge.
    int SampleCubic(int x, int y) const;

    // passes rounds of replacing each grid value, row by row, by the integer
    // mean of its neighbours inside the grid (3, 5 or 8 of them), using those
    // already replaced in the round. A constant grid stays constant.
    void Smooth(int passes);
    // The same with the neighbours wrapping around the grid's edges (always 8),
    // for a field that tiles.
    void SmoothTiled(int passes);

    int Amplitude() const { return amplitude; }
    int Width() const { return width; }
    int Height() const { return height; }
    int Jitter() const { return jitter; }
    int Octave(int level) const { return octaves[level]; }
    // Grid value at row r, column c (both 0..kCells).
    int At(int r, int c) const { return grid[static_cast<std::size_t>(r) * kSide + c]; }
    // Sets one grid value (row r, column c, both 0..kCells), or every one: a
    // flat field, or a hand-made one.
    void Set(int r, int c, int value) { Cell(r, c) = value; }
    void Fill(int value) { grid.assign(grid.size(), value); }
    // Cubic-convolution weight (a = -1) x 256 of tap -1..+2 for the fraction i/256;
    // the four taps of a fraction sum to 256. The resampler's table, shared by every field.
    int CubicWeight(int tap, int i) const;

private:
    int& Cell(int r, int c) { return grid[static_cast<std::size_t>(r) * kSide + c]; }
    const int* GridRow(int r) const { return grid.data() + static_cast<std::size_t>(r) * kSide; }
    // Inline: JitterAt runs once per pixel.
    int ClampToAmplitude(std::int64_t v) const {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, amplitude));
    }
    // Bilinear blend of two grid rows (weight ty of row1) at columns c, c1 (weight tx of c1).
    int Blend(const int* row0, const int* row1, std::int64_t ty, int c, int c1, std::int64_t tx) const;
    void WrapEdges();
    template <bool kWrap>
    void SmoothRounds(int passes);

    std::vector<int> grid;
    std::array<int, kLevels> octaves{};
    int amplitude = 0;
    int width = 1;
    int height = 1;
    int jitter = 0;
};

}  // namespace canvora::engine
