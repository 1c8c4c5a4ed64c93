/*
 * Checks that IMAGE_Trim keeps exactly the pixels inside the rectangle and refuses rectangles that
 * are empty or reach outside the picture. PatternByte ties each byte to its old display position,
 * so a kept pixel is checked by adding the rectangle's corner to its new position. The refusal
 * cases ask for the rectangle to be reset, so a reset made in spite of the refusal would show.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "imaging/operations/image_trim.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::StoredRows;
using canvora::imaging::testing::Corners;
using canvora::imaging::testing::DisplayPixel;
using canvora::imaging::testing::MakePatternPicture;
using canvora::imaging::testing::PatternByte;
using canvora::imaging::testing::CreatePicture;

namespace {

class TrimInEveryMode : public ::testing::TestWithParam<int> {};

TEST_P(TrimInEveryMode, KeepsThePixelsInsideTheRectangle) {
    for (int bits : {8, 16, 24, 32}) {
        Image image(GetParam());
        MakePatternPicture(image, 7, 5, bits);
        // Leaves 6 - 2 = 4 columns and 4 - 1 = 3 rows, cutting something from all four sides; an
        // offset lost on either axis would bring in wrong pixels.
        ImageRect r{2, 1, 6, 4};
        ASSERT_EQ(IMAGE_Trim(&image, &r, 0), 1);
        EXPECT_EQ(Corners(r), Corners(ImageRect{2, 1, 6, 4}));  // left as given
        ASSERT_EQ(image.width, 4);
        ASSERT_EQ(image.height, 3);
        EXPECT_EQ(image.storageMode, GetParam());
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                const std::vector<std::uint8_t> pixel = DisplayPixel(image, x, y);
                for (int k = 0; k < image.bytesPerPixel; ++k) {
                    EXPECT_EQ(pixel[k], PatternByte(x + 2, y + 1, k))
                        << bits << " bits at " << x << "," << y;
                }
            }
        }
    }
}

TEST_P(TrimInEveryMode, WholeRectangleLeavesThePictureAndResetsIt) {
    Image image(GetParam());
    MakePatternPicture(image, 5, 3, 24);
    const std::vector<std::uint8_t> before = StoredRows(image);
    ImageRect r{0, 0, 5, 3};
    // The current size is no refusal here, unlike in IMAGE_Resize: the picture is copied into a
    // new one of equal size and the call returns 1.
    ASSERT_EQ(IMAGE_Trim(&image, &r, 1), 1);
    EXPECT_EQ(StoredRows(image), before);
    EXPECT_EQ(Corners(r), Corners(ImageRect{0, 0, 5, 3}));

    // The right two pixels of the bottom row. After the trim they are the whole picture, so the
    // reset rectangle starts at (0, 0).
    ImageRect corner{3, 2, 5, 3};
    ASSERT_EQ(IMAGE_Trim(&image, &corner, 1), 1);
    EXPECT_EQ(Corners(corner), Corners(ImageRect{0, 0, 2, 1}));
}

INSTANTIATE_TEST_SUITE_P(Modes, TrimInEveryMode, ::testing::Values(1, 2, 3));

struct RefusedCase {
    const char* what;
    ImageRect r;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class TrimRefuses : public ::testing::TestWithParam<RefusedCase> {};

// On a 4 x 2 picture. A rectangle of a size that fits is still refused when
// it does not lie inside the picture.
TEST_P(TrimRefuses, LeavesPictureAndRectangle) {
    Image image;
    MakePatternPicture(image, 4, 2, 24);
    const std::vector<std::uint8_t> before = StoredRows(image);
    // IMAGE_Trim may write through its pointer, so it gets a copy and the parameter stays
    // available for the comparison.
    ImageRect r = GetParam().r;
    EXPECT_EQ(IMAGE_Trim(&image, &r, 1), 0);
    EXPECT_EQ(Corners(r), Corners(GetParam().r));
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(StoredRows(image), before);
}

// {2, 0, 5, 2} is only 3 x 2 and {0, 1, 4, 3} is exactly 4 x 2, so a check of size alone would
// accept both; they fail on right 5 > 4 and bottom 3 > 2. The inverted case has a width of 1 - 3 =
// -2.
INSTANTIATE_TEST_SUITE_P(Table, TrimRefuses,
                         ::testing::Values(RefusedCase{"empty", {1, 0, 1, 2}},
                                           RefusedCase{"no rows", {0, 1, 4, 1}},
                                           RefusedCase{"inverted", {3, 0, 1, 2}},
                                           RefusedCase{"left of the picture", {-1, 0, 2, 2}},
                                           RefusedCase{"above the picture", {0, -1, 2, 1}},
                                           RefusedCase{"shifted right", {2, 0, 5, 2}},
                                           RefusedCase{"shifted down", {0, 1, 4, 3}},
                                           RefusedCase{"far away", {1000, 1000, 1002, 1001}},
                                           RefusedCase{"wider", {0, 0, 5, 2}}));

TEST(TrimRefuses, NullOrInvalidArguments) {
    ImageRect r{0, 0, 1, 1};
    EXPECT_EQ(IMAGE_Trim(nullptr, &r, 1), 0);
    Image empty;
    EXPECT_FALSE(empty.Create(0, 10, 24));
    EXPECT_EQ(IMAGE_Trim(&empty, &r, 1), 0);
    EXPECT_EQ(Corners(r), Corners(ImageRect{0, 0, 1, 1}));
    Image image;
    CreatePicture(image, 2, 2, 24);
    EXPECT_EQ(IMAGE_Trim(&image, nullptr, 1), 0);
    Image packed;
    // r lies inside this 8 x 2 picture, so the depth of 1 bit is the only ground for refusing it.
    CreatePicture(packed, 8, 2, 1);
    EXPECT_EQ(IMAGE_Trim(&packed, &r, 1), 0);
    EXPECT_EQ(packed.width, 8);
}

}  // namespace
