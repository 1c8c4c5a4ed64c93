// The pen of the traced lines: a stroke is a chain of discs (centre and
// radius in 1/8 pixel), and its shape is the union, over consecutive discs,
// of the convex hull of the two (a capsule whose ends may differ in size).
// PenCoverage rasterises that shape with 8 x 8 sub-samples per pixel and
// hands every touched pixel row to the caller with the number of covered
// sub-samples (0..64) of each pixel.
//
// Rules:
// - A sub-row is covered from the least to the greatest x of the pair's
//   chords (x +- trunc(sqrt(r^2 - dy^2))) and of its two outer tangent
//   segments (between their points of contact); the right end is exclusive.
//   Overlapping pairs count once.
// - Each pair is rasterised over its whole height (the lowest disc bottom
//   to the highest disc top), whichever disc is larger.
// - Sub-rows below the picture land in row 0 and those above it in the last
//   row, one band of 8 sub-rows at a time, so no pixel counts more than 64.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "imaging/scale/fast_divider.h"

namespace canvora::engine2 {

struct PenDisc {
    int x, y, radius;  // 1/8 pixel
};

class PenCoverage {
public:
    // The row handed to the painter: pixel columns first..last (inclusive)
    // were touched; coverage[x] is valid for them.
    using RowPainter = std::function<void(int row, int first, int last, const std::uint8_t* coverage)>;

    // Sub-samples along each side of a pixel: a sub-row keeps one byte of
    // bits per pixel, so a pixel counts up to kSubSamples squared.
    static constexpr int kSubSamples = 8;
    static constexpr int kPixelSamples = kSubSamples * kSubSamples;
    // A fully covered pixel's sub-samples times full opacity (see CoverageScale).
    static constexpr int kFullCoverage = kPixelSamples * 255;

    // A picture of width x height pixels (each at least 1).
    PenCoverage(int width, int height);

    // Rasterises the chain of discs (a single disc is a dot) and calls paint
    // once per pixel row it touches, bottom row first.
    void Rasterise(std::span<const PenDisc> discs, const RowPainter& paint);

    // The span [first, last) of sub-row a covered by the hull of two discs;
    // false when the pair misses the sub-row. Exposed for the reference test.
    static bool PairSpan(const PenDisc& one, const PenDisc& two, int a, int& first, int& last);

private:
    int width_, height_;
    std::vector<std::uint8_t> bits_;      // one sub-row, bit 7 - (s mod 8) of byte s / 8
    std::vector<std::uint8_t> coverage_;  // per pixel column, 0..64
    std::vector<std::vector<int>> bands_; // pairs by band of 8 sub-rows (scratch)
    std::vector<std::pair<int, int>> ranges_;  // each pair's first and last band (scratch)
};

// How far a pixel's coverage (0..kPixelSamples) at a line's opacity (1..255)
// carries a value: value x coverage / (kFullCoverage / opacity), truncated
// toward zero, by a multiplication (it runs for every pixel under a pen).
class CoverageScale {
public:
    explicit CoverageScale(int opacity)
        : divisor_(static_cast<std::uint64_t>(std::max(1, PenCoverage::kFullCoverage / std::max(1, opacity)))) {}
    // |value| up to a few thousand: the products stay far inside 32 bits.
    int operator()(int value, int coverage) const {
        const std::int64_t x = std::int64_t{value} * coverage;
        const auto q = static_cast<std::int64_t>(divisor_.Divide(static_cast<std::uint64_t>(x < 0 ? -x : x)));
        return static_cast<int>(x < 0 ? -q : q);
    }

private:
    FastDivider divisor_;
};

}  // namespace canvora::engine2
