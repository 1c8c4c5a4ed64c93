/*
 * Decides whether a piece of the canvas is divided further and which colour it gets. ReadPieceRule
 * turns the sliders into limits and tables once, and the other functions read that rule without
 * changing it. SplitsPiece tests a piece at its level; MeanOfPiece averages a piece's pixels, and
 * VaryPieceColour then shifts that average at random, so it needs a mean that was really filled.
 * Pieces are passed as row runs, which lets one code serve any shape.
 */
#include "painters1/common/piece_mosaic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/random/random_seed.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"

namespace canvora::painters1 {

PieceRule ReadPieceRule(int touch, int color, const std::array<double, 3>& rangeAnchors, int levels) {
    PieceRule rule;
    rule.deviation = engine1::TruncatedSlider(50, 200, 800, touch, 0.03, 0.5);
    const double minDivideLow = engine1::InterpolateSlider(0.4, 0.2, 0.1, touch);
    rule.levels = levels;
    const int range = std::max(0, engine1::TruncatedSlider(rangeAnchors[0], rangeAnchors[1], rangeAnchors[2], color));
    rule.lightRange = rule.chromaRange = range;
    // The allowance falls from 1.0 out of focus to 0.005 in focus, so focused pieces split at much
    // smaller colour differences.
    rule.variance = engine1::BuiltInLogistic("Deviding Variance / Focus", {0.03, 0.5, 1.0, 0.005});
    rule.minDivide = engine1::BuiltInLogistic("Min Devide / Focus", {0.02, 1.0, minDivideLow, 0.5});
    // Integer division drops small differences: 9 gives 0, 10 gives 1 and 255 gives 650, so a
    // channel less than 10 from the mean adds nothing to the spread.
    for (std::uint32_t i = 0; i < 256; ++i) rule.squares[i] = i * i / 100;
    return rule;
}

bool SplitsPiece(std::span<const PieceRow> rows, const engine::ImagePlane& canvas, const engine::ImagePlane& focus,
                 const PieceRule& rule, int level) {
    int highest = 0;
    std::int64_t count = 0, sum[3] = {0, 0, 0};
    for (const PieceRow& row : rows) {
        const std::uint8_t* f = focus.Row(row.y);
        const std::uint8_t* p = canvas.Row(row.y) + 3 * std::int64_t{row.from};
        for (int x = row.from; x < row.to; ++x, p += 3) {
            // The level test depends on the maximum alone, so it runs just when that rises. With
            // levels 4 and a table entry of 127, 128 * 4 / 256 = 2 splits a piece at level 1 or 2.
            // Where focus is 0 throughout, the colours alone decide.
            if (f[x] > highest) {
                highest = f[x];
                if ((rule.minDivide.table[highest] + 1) * rule.levels / 256 >= level) return true;
            }
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
            ++count;
        }
    }
    if (count == 0) return false;
    const int mean[3] = {int(sum[0] / count), int(sum[1] / count), int(sum[2] / count)};
    // The limit applies to the sum over the piece, not to an average per pixel, so of two equally
    // varied pieces the larger splits sooner.
    const std::int64_t limit = std::int64_t{rule.variance.table[highest]} * rule.deviation;
    std::int64_t spread = 0;
    for (const PieceRow& row : rows) {
        const std::uint8_t* p = canvas.Row(row.y) + 3 * std::int64_t{row.from};
        for (int x = row.from; x < row.to; ++x, p += 3) {
            for (int k = 0; k < 3; ++k) spread += rule.squares[std::abs(p[k] - mean[k])];
            if (spread > limit) return true;
        }
    }
    return false;
}

bool MeanOfPiece(std::span<const PieceRow> rows, const engine::ImagePlane& canvas, const engine::ImagePlane& focus,
                 PieceMean* mean) {
    // In 64 bits: half the canvas of a large picture overflows 32.
    std::int64_t count = 0, sum[4] = {0, 0, 0, 0};
    for (const PieceRow& row : rows) {
        const std::uint8_t* f = focus.Row(row.y);
        const std::uint8_t* p = canvas.Row(row.y) + 3 * std::int64_t{row.from};
        for (int x = row.from; x < row.to; ++x, p += 3) {
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
            sum[3] += f[x];
        }
        // An empty or reversed row counts as 0, matching the loop above, which then visits no
        // pixel.
        count += std::max(0, row.to - row.from);
    }
    // On false the caller's mean keeps its old values.
    if (count == 0) return false;
    *mean = {int(sum[0] / count), int(sum[1] / count), int(sum[2] / count), int(sum[3] / count)};
    return true;
}

imaging::ColorHcl VaryPieceColour(PieceMean& mean, const PieceRule& rule) {
    imaging::ColorHcl colour{mean.red, mean.green, mean.blue, 0, 0, 0};
    imaging::RgbToHcl(&colour);
    // Focus 0 gives the full range. A range of 20 shrinks to 10 at focus 128 and to 20 * 1 / 256 =
    // 0 at focus 255.
    const int loose = 256 - mean.focus;
    // Chroma draws its random number before lightness; swapping the two lines would change the
    // colours a given random sequence produces.
    colour.chroma = std::clamp(colour.chroma + engine::RandomSigned(rule.chromaRange * loose / 256), 0, 255);
    colour.lightness = std::clamp(colour.lightness + engine::RandomSigned(rule.lightRange * loose / 256), 0, 255);
    imaging::HclToRgb(&colour);
    // The mean takes the colour as it came back from HCL, so both results agree; its focus is left
    // alone.
    mean.red = colour.red, mean.green = colour.green, mean.blue = colour.blue;
    return colour;
}

}  // namespace canvora::painters1
