/*
 * Runs RegionPainter over small made-up images whose right answers can be worked out by hand. A
 * WorkingImages fixture builds the canvas, work, focus and label images from per-pixel rules, and
 * the painter is constructed on the fixture's context, so test and painter look at the same
 * planes. Calls are then judged by their return value, by the label and work planes read back, and
 * by the painter's per-label figures. A refused Layers call has to return 0, and two tests compare
 * the label plane and paletteCount with their state before the call to show that neither moved.
 */
#include "engine1/regions/region_painter.h"

#include <gtest/gtest.h>

#include <cstring>

#include <set>
#include <vector>

#include "engine1/regions/tests/working_images.h"
#include "platform/message_recorder.h"
#include "support/debug_message.h"

namespace canvora::engine1 {
namespace {

using imaging::testing::ByteAt;
using imaging::testing::PixelBytes;
using testing::Grey;
using testing::WorkingImages;

// Colours spread over the cube, so a fresh quantizer finds many entries.
void Colourful(int x, int y, std::uint8_t* p) {
    // The remainder keeps each product within a byte before the cast: x = 40 gives 280, stored as
    // 24.
    p[0] = static_cast<std::uint8_t>(x * 7 % 256);
    p[1] = static_cast<std::uint8_t>(y * 5 % 256);
    p[2] = static_cast<std::uint8_t>((x + y) * 3 % 256);
}

TEST(RegionPainterTest, LayersRefusesALevelCountOutsideOneToEight) {
    WorkingImages run(40, 30, Colourful, [](int x, int) { return x * 6; }, [](int, int) { return 0; });
    run.context.paletteCount = 1;
    // Nine entries, one more than the highest accepted count, so the call with 9 has a full table
    // behind it and the refusal rests on the count alone.
    const int fmax[9] = {30, 60, 90, 120, 150, 180, 210, 240, 256};
    const int colors[9] = {2, 2, 2, 2, 2, 2, 2, 2, 2};
    RegionPainter painter(run.context);
    ASSERT_TRUE(painter.Valid());
    const auto labels = PixelBytes(*run.labels);
    for (int count : {9, 0}) {
        EXPECT_EQ(painter.Layers(count, fmax, colors, nullptr, true), 0) << count;
        EXPECT_EQ(PixelBytes(*run.labels), labels) << count << ": nothing is quantized";
        EXPECT_EQ(run.context.paletteCount, 1) << count;
    }
}

TEST(RegionPainterTest, ThreeLevelsGiveAtMostTwentyEightLabelsAndTheBackgroundFourColours) {
    // The focus climbs from 0 in column 0 to 255 in column 95, so all three levels occur in the
    // image.
    WorkingImages run(96, 64, Colourful, [](int x, int) { return x * 255 / 95; }, [](int, int) { return 0; });
    const int fmax[] = {85, 170, 256};
    const int colors[] = {4, 8, 16};
    RegionPainter painter(run.context);
    ASSERT_EQ(painter.Layers(3, fmax, colors, nullptr, true), 1);
    const int labels = run.context.paletteCount;
    EXPECT_GT(labels, 3);
    // 28 is 4 + 8 + 16, the sum of the colours allowed to the three levels.
    EXPECT_LE(labels, 28);
    std::set<int> background;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            const int label = ByteAt(*run.labels, x, y);
            const int f = ByteAt(*run.focus, x, y);
            ASSERT_LT(label, labels);
            // Each bound is exclusive: focus 84 is level 0 and 85 is level 1. The last bound is
            // 256 so that focus 255 still belongs to a level.
            const int level = f < 85 ? 0 : f < 170 ? 1 : 2;
            ASSERT_EQ(painter.LevelOfLabel(label), level) << x << "," << y;
            if (level == 0) background.insert(label);
        }
    EXPECT_LE(background.size(), 4u);
}

TEST(RegionPainterTest, EightLevelsOfSixtyFourColoursAreRefusedWithADebugBoxAndThePlaneKept) {
    // 512 labels would be needed: the numbering stops at the limit, before
    // a table of labels is written past.
    WorkingImages run(64, 16, Colourful, [](int x, int) { return x * 4; }, [](int x, int) { return x; });
    // The 64 entries form a 4 x 4 x 4 grid with channel values 0, 80, 160 and 240, so no two
    // colours are alike. Entry 27, for example, is red 240, green 160, blue 80.
    for (int i = 0; i < 64; ++i) {
        LowColor& e = run.context.palette[i];
        e.red = static_cast<std::uint8_t>(i % 4 * 80);
        e.green = static_cast<std::uint8_t>(i / 4 % 4 * 80);
        e.blue = static_cast<std::uint8_t>(i / 16 * 80);
        e.total = 100;
    }
    run.context.paletteCount = 64;
    // With focus x * 4, each bound closes a band of eight columns: columns 0 to 7 hold focus 0 to
    // 28 and fall below 32.
    const int fmax[8] = {32, 64, 96, 128, 160, 192, 224, 256};
    const int colors[8] = {64, 64, 64, 64, 64, 64, 64, 64};
    canvora::support::SetDebugMessages(true);
    // The recorder has to exist before Layers is called, as the box is raised during that call.
    platform::MessageRecorder boxes;
    RegionPainter painter(run.context);
    const auto labels = PixelBytes(*run.labels);
    EXPECT_EQ(painter.Layers(8, fmax, colors, nullptr, false), 0);
    EXPECT_EQ(PixelBytes(*run.labels), labels);
    EXPECT_EQ(run.context.paletteCount, 64);
    const auto messages = boxes.Messages();
    ASSERT_EQ(messages.size(), 1u);
    // The text is compared letter for letter, so the painter's wording and this line have to
    // change together.
    EXPECT_EQ(messages[0].text, "over clors / part");
}

TEST(RegionPainterTest, LabelStatsFindsTheLeastFocusedLargeLabelAndSurvivesNoLabels) {
    // Label 0: a large half at focus 40; label 1: the other half at 200;
    // label 2: a few pixels at focus 0, too small to be the background.
    auto label = [](int x, int y) { return x < 2 && y < 2 ? 2 : x < 20 ? 0 : 1; };
    // Label 0 keeps 396 pixels, all at focus 40, because the four corner pixels belong to label 2.
    // Were those counted in, the mean would be 39.6 and the check for exactly 40 would fail.
    WorkingImages run(40, 20, Grey(90), [&](int x, int y) { return label(x, y) == 2 ? 0 : x < 20 ? 40 : 200; }, label);
    run.context.paletteCount = 3;
    RegionPainter painter(run.context);
    // Until LabelStats has run there is no background to report.
    EXPECT_EQ(painter.BackgroundLabel(), RegionPainter::kNoLabel);
    painter.LabelStats();
    EXPECT_EQ(painter.BackgroundLabel(), 0);
    EXPECT_EQ(painter.MeanFocus(0), 40);
    EXPECT_EQ(painter.MeanFocus(1), 200);
    EXPECT_EQ(painter.MeanFocus(2), 0);
    EXPECT_EQ(painter.MeanFocus(7), 0) << "an empty label";

    // Labels made again with no large label left: no background, not the old one.
    for (int y = 0; y < 20; ++y) std::memset(run.labels->GetRow(y), 255, 40);
    // Every pixel is now 255, outside the three labels, so this second run has to replace the
    // earlier answer of 0.
    painter.LabelStats();
    EXPECT_EQ(painter.BackgroundLabel(), RegionPainter::kNoLabel);

    run.context.paletteCount = 0;
    RegionPainter none(run.context);
    none.LabelStats();
    EXPECT_EQ(none.BackgroundLabel(), RegionPainter::kNoLabel) << "no labels, no average to divide by";
}

TEST(RegionPainterTest, RegionsArePaintedWithTheirMeanColoursAndTheLabelsRestored) {
    // Two regions of label 0 apart, one of label 1 between them, and a strip
    // of label 255, which is no region.
    auto label = [](int x, int) { return x < 10 ? 0 : x < 20 ? 1 : x < 30 ? 0 : 255; };
    WorkingImages run(
        40, 8,
        [](int x, int y, std::uint8_t* p) {
            p[0] = static_cast<std::uint8_t>(x < 10 ? 10 + y : 100 + x);
            p[1] = static_cast<std::uint8_t>(x);
            p[2] = 77;
        },
        [](int, int) { return 128; }, label);
    run.context.paletteCount = 2;
    RegionPainter painter(run.context);
    // Copied before painting, since PaintRegions marks visited pixels in the label plane itself.
    const auto labels = PixelBytes(*run.labels);
    ASSERT_EQ(painter.PaintRegions(), 1);
    EXPECT_EQ(PixelBytes(*run.labels), labels) << "visited marks are cleared";
    // Expected blue, green, red of the work image by column: the first region
    // 10 + mean row 3.5 truncated; label 255 is not painted.
    auto expected = [](int x) -> std::vector<int> {
        if (x < 10) return {13, 4, 77};
        // Columns 10 to 19 average 14.5, so blue is 100 + 14.5 and green 14.5, both truncated.
        if (x < 20) return {114, 14, 77};
        if (x < 30) return {124, 24, 77};
        // The fixture starts the work image at 0, so these columns show that nothing was written
        // there.
        return {0, 0, 0};
    };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ((std::vector<int>{ByteAt(*run.work, x, y, 0), ByteAt(*run.work, x, y, 1), ByteAt(*run.work, x, y, 2)}),
                      expected(x))
                << x << "," << y;
    EXPECT_EQ(painter.LabelPixels(0), 160);
    // Green equals the column number: columns 0 to 9 add up to 45 and 20 to 29 to 245, over eight
    // rows. That is 2320 / 160 = 14.5, truncated to 14.
    EXPECT_EQ(painter.LabelColor(0).green, (45 * 8 + 245 * 8) / 160) << "both regions of label 0";
    EXPECT_EQ(painter.LabelColor(1).blue, 114);
    EXPECT_EQ(painter.LabelPixels(255), 0);
}

TEST(RegionPainterTest, ARegionOfMoreThanFiveThousandSpansIsPaintedInParts) {
    // One pixel per row makes each row a span of its own, so this single connected area has 6000
    // spans. The grey changes at row 5000, exactly where the split falls; painted as one region,
    // every row would come out as 41.
    WorkingImages run(1, 6000, [](int, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = y < 5000 ? 10 : 200; },
                      [](int, int) { return 0; }, [](int, int) { return 0; });
    run.context.paletteCount = 1;
    RegionPainter painter(run.context);
    ASSERT_EQ(painter.PaintRegions(), 1);
    EXPECT_EQ(ByteAt(*run.work, 0, 0), 10);
    EXPECT_EQ(ByteAt(*run.work, 0, 4999), 10) << "the first part ends after 5000 spans";
    EXPECT_EQ(ByteAt(*run.work, 0, 5000), 200) << "the rest is its own region";
    EXPECT_EQ(ByteAt(*run.work, 0, 5999), 200);
    // The label's colour still covers both parts: 250000 / 6000 truncates to 41.
    EXPECT_EQ(painter.LabelColor(0).red, (5000 * 10 + 1000 * 200) / 6000);
}

TEST(RegionPainterTest, AWideRegionKeepsItsColumnsAndItsSumsPastThirtyTwoBits) {
    // 40000 columns leave 16-bit coordinates; 8.8 million pixels of 255 sum
    // past 2^31.
    constexpr int kWidth = 40000, kHeight = 220;
    WorkingImages run(kWidth, kHeight, 255, 0, 0);
    for (int y = 0; y < kHeight; ++y) {
        std::uint8_t* row = run.canvas->GetRow(y);
        // Ten darker columns at the far right pull the mean just under 255, to 254 when truncated.
        // If they were left out, the result would be 255.
        for (int x = 39990; x < kWidth; ++x) row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = 254;
    }
    run.context.paletteCount = 1;
    RegionPainter painter(run.context);
    ASSERT_EQ(painter.PaintRegions(), 1);
    // 32767 and 32768 lie on either side of the signed 16-bit limit; 0 and 39999 are the outer
    // columns.
    for (int x : {0, 32767, 32768, 39999})
        for (int y : {0, kHeight - 1}) EXPECT_EQ(ByteAt(*run.work, x, y), 254) << x << "," << y;
    EXPECT_EQ(painter.LabelPixels(0), std::int64_t{kWidth} * kHeight);
    EXPECT_EQ(painter.LabelColor(0).green, 254);
}

TEST(RegionPainterTest, ImagesThatDoNotFitMakeNoPainter) {
    WorkingImages run(20, 10, Grey(5), [](int, int) { return 0; }, [](int, int) { return 0; });
    // The images stay 20 wide, so the context now claims one column more than they have.
    run.context.canvasWidth = 21;
    RegionPainter painter(run.context);
    EXPECT_FALSE(painter.Valid());
    // An invalid painter can still be called: both entry points return 0 themselves.
    EXPECT_EQ(painter.PaintRegions(), 0);
    const int fmax[] = {256}, colors[] = {4};
    EXPECT_EQ(painter.Layers(1, fmax, colors, nullptr, true), 0);
}

}  // namespace
}  // namespace canvora::engine1
