/*
 * Checks the numbering of labels over several levels, using a quantizer built from a made-up
 * palette without any picture. The palette's colours all differ and entry 0 has the most pixels,
 * which makes the merge results predictable.
 */
#include "engine1/quantizer/level_labels.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine1/quantizer/low_quantizer.h"

namespace canvora::engine1 {
namespace {

// count entries spread over the colour cube, all with pixels.
std::vector<LowColor> SpreadPalette(int count) {
    std::vector<LowColor> palette(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        LowColor& e = palette[static_cast<std::size_t>(i)];
        // The base-4 digits of i, times 80, give the channels: entry 27 is (240, 160, 80). The 64
        // colours differ by at least 80 in some channel.
        e.red = static_cast<std::uint8_t>((i % 4) * 80);
        e.green = static_cast<std::uint8_t>((i / 4 % 4) * 80);
        e.blue = static_cast<std::uint8_t>((i / 16 % 4) * 80);
        e.total = 1000 - i;
    }
    return palette;
}

TEST(LevelLabelsTest, LabelsNameAMergedColourWithinALevel) {
    const auto palette = SpreadPalette(64);
    LowQuantizer quantizer(nullptr, nullptr, palette.data(), 64);
    // With distance 0, level 0 keeps all 64 entries as labels 0 to 63, and level 1 keeps two, as
    // 64 and 65.
    const int colors[] = {64, 2};
    LevelLabels labels;
    ASSERT_TRUE(labels.Number(quantizer, 2, colors, 0));
    EXPECT_EQ(labels.Count(), 66);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(labels.Label(0, i), i);
        const int second = labels.Label(1, i);
        EXPECT_TRUE(second == 64 || second == 65) << i;
        EXPECT_EQ(labels.LevelOf(second), 1);
    }
    EXPECT_EQ(labels.Label(1, 0), 64) << "the most frequent entry is kept first";
    EXPECT_EQ(labels.LevelOf(10), 0);
}

TEST(LevelLabelsTest, TooManyLabelsAreRefusedAsTheyAreNumbered) {
    // Eight levels of 64 colours would need 512 labels: numbering stops at
    // the limit instead of writing the levels of labels 126 and on.
    const auto palette = SpreadPalette(64);
    LowQuantizer quantizer(nullptr, nullptr, palette.data(), 64);
    const int colors[8] = {64, 64, 64, 64, 64, 64, 64, 64};
    LevelLabels labels;
    EXPECT_FALSE(labels.Number(quantizer, 8, colors, 0));
    // Level 0 takes 64 labels and level 1 the next 62, so its 63rd entry is the one refused.
    EXPECT_EQ(labels.Count(), LevelLabels::kMaxLabels);
    EXPECT_FALSE(labels.Number(quantizer, 9, colors, 0)) << "at most eight levels";
    EXPECT_FALSE(labels.Number(quantizer, 0, colors, 0));
}

}  // namespace
}  // namespace canvora::engine1
