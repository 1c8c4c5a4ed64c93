/*
 * Checks ParseBackdrop against a table of good and bad texts, then PaintBackdrop through single
 * pixels of a small picture. PixelAt takes rows from the top, so the expected positions read as
 * the picture is seen.
 */
#include "tools/actrender/picture_backdrop.h"

#include <gtest/gtest.h>

#include <array>

#include "imaging/image_access.h"

namespace {

using canvora::tools::Backdrop;
using canvora::tools::ParseBackdrop;

// Blue, green, red of the pixel at column x, row y counted from the top.
std::array<int, 3> PixelAt(const Image& image, int x, int y) {
    const canvora::imaging::ImageAccess access(&image);
    // Stored rows run bottom-up: in a picture 13 high, row 0 from the top is stored row 12.
    const std::uint8_t* p = access.Row(image.height - 1 - y, x);
    return {p[0], p[1], p[2]};
}

TEST(PictureBackdrop, ParsesNamesAndColours) {
    struct Row {
        const char* text;
        bool valid;
        bool checker = false;
        int red = 0, green = 0, blue = 0;
    };
    // Rows marked false leave the colours out, since only validity is compared for them. "checker"
    // keeps the default white of Backdrop, and "White" shows that case matters.
    const Row rows[] = {
        {"white", true, false, 255, 255, 255}, {"black", true, false, 0, 0, 0},
        {"checker", true, true, 255, 255, 255}, {"10,20,30", true, false, 10, 20, 30},
        {"0,0,255", true, false, 0, 0, 255},   {"256,0,0", false}, {"-1,0,0", false},
        {"1,2", false},   {"1,2,3,4", false},  {"1,2,3,", false},  {"red", false},
        {"", false},      {"White", false},
    };
    for (const Row& row : rows) {
        const auto parsed = ParseBackdrop(row.text);
        ASSERT_EQ(parsed.has_value(), row.valid) << row.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->checker, row.checker) << row.text;
        EXPECT_EQ((std::array<int, 3>{parsed->red, parsed->green, parsed->blue}),
                  (std::array<int, 3>{row.red, row.green, row.blue}))
            << row.text;
    }
}

TEST(PictureBackdrop, PaintsColourInStoredOrderAndTheCheckerFromTheTopLeft) {
    Image image(VMEM_VIRTUAL);
    // 13 is no multiple of the square's 8, so counting from the wrong edge would show: the top
    // left pixel lies in stored row 12, and 12 / 8 = 1 would make it dark.
    ASSERT_TRUE(image.Create(20, 13, 24));
    canvora::tools::PaintBackdrop(image, Backdrop{false, 10, 20, 30});
    EXPECT_EQ(PixelAt(image, 19, 12), (std::array<int, 3>{30, 20, 10}));

    canvora::tools::PaintBackdrop(image, Backdrop{true});
    const int light = canvora::tools::kCheckerLight, dark = canvora::tools::kCheckerDark;
    EXPECT_EQ(PixelAt(image, 0, 0)[0], light);
    EXPECT_EQ(PixelAt(image, 7, 7)[0], light);
    EXPECT_EQ(PixelAt(image, 8, 0)[0], dark);
    EXPECT_EQ(PixelAt(image, 0, 8)[0], dark);  // rows count from the top, not from the stored bottom
    EXPECT_EQ(PixelAt(image, 8, 8)[0], light);
    // 19 / 8 = 2 and 12 / 8 = 1 add up to 3, an odd number, so dark.
    EXPECT_EQ(PixelAt(image, 19, 12)[0], dark);
}

}  // namespace
