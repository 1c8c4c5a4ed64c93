/*
 * Checks the output size table and the resolution worked out from it: names and millimetres by
 * index, the dpi that fits a picture on each paper, and the fallbacks for a missing image or
 * display dpi. An index outside the table is clamped for lookups but gives 0 when a dpi is asked
 * for.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/display_dpi.h"
#include "base/output_sizes.h"
#include "imaging/image.h"

using namespace canvora::base;

TEST(OutputSizes, NamesAndPaperSizes) {
    const char* names[] = {"Master",     "Screen",     "Letter",    "Legal",    "B3 (14x20)",
                           "A3 (12x17)", "B4 (10x14)", "A4 (8x12)", "B5 (7x10)", "A5 (6x.8)",
                           "B6 (5x7)",   "PostCard",   "NameCard"};
    // Indexes names unchecked, so a size added to the table needs its name added above in the same
    // position.
    for (int i = 0; i < kOutputSizeCount; ++i) EXPECT_STREQ(OutputSizeAt(i).name, names[i]);
    EXPECT_EQ(OutputSizeAt(7).widthMm, 210);
    EXPECT_EQ(OutputSizeAt(7).heightMm, 297);
    EXPECT_EQ(OutputSizeAt(12).widthMm, 51);
    EXPECT_EQ(OutputSizeAt(12).heightMm, 89);
    EXPECT_STREQ(OutputSizeAt(-5).name, "Master");
    EXPECT_STREQ(OutputSizeAt(99).name, "NameCard");
}

TEST(OutputSizes, DpiFitsTheLongSideOfThePaperToTheLongSideOfThePicture) {
    struct Case {
        int index, width, height, expected;
    };
    // The expected values are pixels x 25.4 / millimetres, rounded up: 2000 x 25.4 / 297 = 171.04
    // gives 172, and 25.4 gives 26.
    const Case cases[] = {
        {7, 2000, 1000, 172},   // A4 landscape: limited by the paper width 297
        {7, 1000, 2000, 172},   // A4 portrait: fitted width trunc(1000 x 297 / 2000) = 148
        {7, 1000, 1000, 121},   // square: 210 mm wide
        {12, 890, 510, 254},    // name card, exactly fitting
        {2, 2160, 2790, 254},   // letter at 254 dpi
        {13, 1000, 1000, 0},    // beyond the table
        {-1, 1000, 1000, 0},
        {7, 0, 100, 0},         // no pixels
        {7, 1, 1000000, 26},    // very tall: fitted width below 1 mm is taken as 1
    };
    for (const Case& c : cases) {
        Image image;
        image.width = c.width;
        image.height = c.height;
        EXPECT_EQ(OutputSizeDpi(c.index, &image, 96), c.expected)
            << "size " << c.index << " image " << c.width << " x " << c.height;
    }
    EXPECT_EQ(OutputSizeDpi(7, nullptr, 96), 0);
}

// Index 0 takes the image's own dpi and falls back to the display's when that is 0 or there is no
// image. Index 1 takes the display's even though the image says 300.
TEST(OutputSizes, MasterAndScreenResolutions) {
    Image image;
    image.width = 640;
    image.height = 480;
    image.dpi = 300;
    EXPECT_EQ(OutputSizeDpi(0, &image, 96), 300);
    EXPECT_EQ(OutputSizeDpi(1, &image, 96), 96);
    image.dpi = 0;
    EXPECT_EQ(OutputSizeDpi(0, &image, 120), 120);
    EXPECT_EQ(OutputSizeDpi(0, nullptr, 120), 120);
    EXPECT_EQ(OutputSizeDpi(1, nullptr, 72), 72);
}

TEST(DisplayDpi, UnknownIsDefaultAndTinyIsRaised) {
    EXPECT_EQ(SanitizeDisplayDpi(0), 96);
    EXPECT_EQ(SanitizeDisplayDpi(-20), 96);
    EXPECT_EQ(SanitizeDisplayDpi(3), 10);
    EXPECT_EQ(SanitizeDisplayDpi(144), 144);
}
