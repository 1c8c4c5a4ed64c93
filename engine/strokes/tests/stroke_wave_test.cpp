/*
 * Checks the wave tables at entries whose sine is easy to work out, then the inputs that give
 * empty or all-zero tables. With 10 lines the stretches cover entries 0..39, 40..59 and 60..69,
 * and a frequency of 1 advances the angle by 6.28 over each.
 */
#include "engine/strokes/stroke_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace canvora::engine {
namespace {

// The largest offset in each stretch of 4L, 2L and L entries.
std::vector<int> Peaks(const std::vector<int>& offsets, int lines) {
    // Half-open ranges, so neighbouring stretches share no entry; offsets must hold 7 x lines
    // entries.
    const auto at = [&](int from, int to) {
        return *std::max_element(offsets.begin() + from, offsets.begin() + to);
    };
    return {at(0, 4 * lines), at(4 * lines, 6 * lines), at(6 * lines, 7 * lines)};
}

TEST(StrokeWaveTest, EachStretchWavesOnceAtItsAmplitudeOrFallsWithinIt) {
    std::vector<int> offsets;
    std::vector<std::uint8_t> fractions;
    // One turn per stretch: the peaks are just below 8, 4 and 2.
    BuildStrokeWave(10, 8, 1, WaveShape::kStepped, offsets, fractions);
    ASSERT_EQ(offsets.size(), 70u);
    EXPECT_EQ(Peaks(offsets, 10), (std::vector<int>{7, 3, 1}));
    // Entry 10 is a quarter into the first stretch: 10 x 6.28 / 40 = 1.57, the crest.
    EXPECT_EQ(offsets[10], 7);
    EXPECT_EQ(fractions[10], 255) << "8 x sin(1.57) lies just below 8";
    EXPECT_EQ(offsets[30], -7) << "the trough: offsets truncate towards 0";
    EXPECT_EQ(fractions[30], 0) << "and the fraction is taken above the floor, -8";
    BuildStrokeWave(10, 8, 1, WaveShape::kTapered, offsets, fractions);
    EXPECT_EQ(offsets[10], 6) << "a quarter of the way from 8 to 4, 7 x sin(1.57)";
}

TEST(StrokeWaveTest, NoLinesOrNoNumberMakeAFlatOrEmptyWave) {
    // Filled beforehand to show that a call with no lines discards old contents.
    std::vector<int> offsets{1, 2};
    std::vector<std::uint8_t> fractions{3};
    BuildStrokeWave(0, 8, 1, WaveShape::kStepped, offsets, fractions);
    EXPECT_TRUE(offsets.empty() && fractions.empty());
    BuildStrokeWave(3, std::numeric_limits<double>::quiet_NaN(), 1, WaveShape::kStepped, offsets, fractions);
    // 21 is 7 x 3 lines: the tables keep their full size.
    EXPECT_EQ(offsets, std::vector<int>(21, 0));
    EXPECT_EQ(fractions, std::vector<std::uint8_t>(21, 0));
}

}  // namespace
}  // namespace canvora::engine
