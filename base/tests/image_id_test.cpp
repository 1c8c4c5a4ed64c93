/*
 * Pins how a picture turns into its identifier. The start value has the height above bit 16 and
 * the low 16 bits of the width below it; the sampled pixels are then XORed in as blue + 256 *
 * green + 65536 * red. Small pictures with few set pixels make the expected value computable by
 * hand.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "base/image_id.h"
#include "imaging/image.h"

using canvora::base::ComputeImageId;

namespace {

// y is the stored row, and the bytes of a pixel lie in the order blue, green, red.
void SetPixel(Image& image, int x, int y, int b, int g, int r) {
    std::uint8_t* p = image.GetRow(y, x);
    p[0] = static_cast<std::uint8_t>(b);
    p[1] = static_cast<std::uint8_t>(g);
    p[2] = static_cast<std::uint8_t>(r);
}

}  // namespace

TEST(ImageId, OnePixelPicture) {
    Image image;
    ASSERT_TRUE(image.Create(1, 1, 24));
    SetPixel(image, 0, 0, 1, 2, 3);
    // Height 1 and width 1 give 65536 + 1, and the pixel gives 1 + 2 * 256 + 3 * 65536.
    EXPECT_EQ(ComputeImageId(&image), 131584);  // 65537 XOR 197121
}

TEST(ImageId, ReadsEverySecondPixelOfEverySecondStoredRow) {
    Image wide;
    ASSERT_TRUE(wide.Create(3, 1, 24));
    SetPixel(wide, 0, 0, 1, 0, 0);
    // Skipped pixels get a colour of their own, so reading one by mistake would change the result.
    SetPixel(wide, 1, 0, 0, 0, 0x55);  // skipped
    SetPixel(wide, 2, 0, 4, 0, 0);
    EXPECT_EQ(ComputeImageId(&wide), (65536 + 3) ^ 1 ^ 4);

    Image tall;
    ASSERT_TRUE(tall.Create(2, 3, 24));
    SetPixel(tall, 0, 0, 1, 0, 0);
    SetPixel(tall, 0, 1, 0, 0x77, 0);  // stored row 1 is skipped
    SetPixel(tall, 1, 2, 0, 0x66, 0);  // column 1 is skipped
    SetPixel(tall, 0, 2, 0, 0, 8);
    EXPECT_EQ(ComputeImageId(&tall), ((3 << 16) + 2) ^ 1 ^ (8 << 16));
}

TEST(ImageId, TallPicturesWrapInsteadOfOverflowing) {
    Image image;
    ASSERT_TRUE(image.Create(70000, 1, 24));
    // Width is kept to its low 16 bits.
    EXPECT_EQ(ComputeImageId(&image), 65536 + (70000 & 0xFFFF));

    Image tall;
    ASSERT_TRUE(tall.Create(1, 40000, 24));
    // 40000 << 16 does not fit a signed int, so the sum is formed unsigned and the identifier
    // comes out negative. Callers cannot treat a negative value as an error.
    EXPECT_EQ(ComputeImageId(&tall), static_cast<int>((std::uint32_t{40000} << 16) + 1));
    EXPECT_LT(ComputeImageId(&tall), 0);
}

TEST(ImageId, RefusesWhatIsNotA24BitPicture) {
    EXPECT_EQ(ComputeImageId(nullptr), 0);
    Image empty;
    EXPECT_EQ(ComputeImageId(&empty), 0);
    Image grey;
    ASSERT_TRUE(grey.Create(4, 4, 8));
    EXPECT_EQ(ComputeImageId(&grey), 0);
    Image deep;
    ASSERT_TRUE(deep.Create(4, 4, 32));
    EXPECT_EQ(ComputeImageId(&deep), 0);
}

TEST(ImageId, LeavesThePixelsAsTheyWere) {
    Image image;
    ASSERT_TRUE(image.Create(5, 4, 24));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) SetPixel(image, x, y, x * 10, y * 20, x + y);
    const auto before = image.ToGlobal();
    const int id = ComputeImageId(&image);
    EXPECT_EQ(ComputeImageId(&image), id) << "same picture, same identifier";
    EXPECT_EQ(image.ToGlobal(), before);
}
