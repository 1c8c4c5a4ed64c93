/*
 * Packs small weight and texture planes into a 24-bit bitmap, loads the bytes through Image and
 * compares each pixel, then checks that planes not matching the size give an empty result.
 */
#include "tools/brushes/bitmap24_writer.h"

#include <gtest/gtest.h>

#include "imaging/image.h"
#include "imaging/image_access.h"

namespace canvora::tools {
namespace {

// Odd widths pad their rows; every pixel reads back through the image
// reader with red the weight, green the texture and blue 0.
TEST(Bitmap24Writer, ReadsBackPixelForPixel) {
    // Rows of 3, 9 and 15 bytes pad to 4, 12 and 16.
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{5, 4}}) {
        std::vector<std::uint8_t> weight, texture;
        for (int i = 0; i < width * height; ++i) {
            // Values may wrap (pixel 19 gets 326 - 256 = 70) but stay distinct within a plane, so
            // a swapped row or column shows up.
            weight.push_back(static_cast<std::uint8_t>(17 * i + 3));
            texture.push_back(static_cast<std::uint8_t>(255 - 9 * i));
        }
        const auto dib = PackBitmap24(width, height, weight, texture);
        Image image;
        ASSERT_EQ(image.FromResource(dib, 0), 1) << width << "x" << height;
        ASSERT_EQ(image.bitsPerPixel, 24);
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        const imaging::ImageAccess access(&image);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = access.Row(y, x);
                const auto i = static_cast<std::size_t>(y * width + x);
                EXPECT_EQ(p[2], weight[i]) << x << "," << y;
                EXPECT_EQ(p[1], texture[i]) << x << "," << y;
                EXPECT_EQ(p[0], 0) << x << "," << y;
            }
    }
}

TEST(Bitmap24Writer, RefusesPlanesThatDoNotFitTheSize) {
    const std::vector<std::uint8_t> four(4, 128), three(3, 128);
    EXPECT_TRUE(PackBitmap24(2, 2, four, three).empty());
    EXPECT_TRUE(PackBitmap24(0, 2, {}, {}).empty());
    // The product of two negative sides is 4, which matches the planes, so only a check of the
    // sides themselves can refuse this.
    EXPECT_TRUE(PackBitmap24(-2, -2, four, four).empty());
}

}  // namespace
}  // namespace canvora::tools
