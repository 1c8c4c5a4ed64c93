/*
 * Exercises IMAGE_Resize from the caller's side: where the selection ends up, which calls are
 * refused, and what the picture keeps. The refusal and out-of-memory tests take a snapshot with
 * StoredRows before the call and compare it afterwards, so a half-finished resize would show.
 * Resampling quality is not measured; a constant picture that must stay constant, and byte
 * equality between the storage modes, are the checks on the pixels.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

#include "support/ka_failure.h"
#include "imaging/operations/image_resize.h"
#include "imaging/testing/test_pictures.h"
#include "imaging/scale/image_scale.h"

using canvora::imaging::testing::StoredRows;
using canvora::imaging::testing::Corners;
using canvora::imaging::testing::DisplayPixel;
using canvora::imaging::testing::MakePatternPicture;
using canvora::imaging::testing::CreatePicture;

namespace {

constexpr int kBicubicAndSupersampled = IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED;

// what labels the case in a failure message; before and after are the selection on either side of
// the resize.
struct SelectionCase {
    const char* what;
    ImageRect before;
    ImageRect after;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.what; }

class ResizeSelection : public ::testing::TestWithParam<SelectionCase> {};

// 200 x 100 to 100 x 50.
TEST_P(ResizeSelection, FollowsThePicture) {
    Image image;
    CreatePicture(image, 200, 100, 24);
    ImageRect selection = GetParam().before;
    ASSERT_EQ(IMAGE_Resize(&image, 100, 50, &selection, kBicubicAndSupersampled, 0), 1);
    EXPECT_EQ(image.width, 100);
    EXPECT_EQ(image.height, 50);
    EXPECT_EQ(Corners(selection), Corners(GetParam().after));
}

// Both sides halve, so 21, 11, 121, 61 become 10.5, 5.5, 60.5, 30.5 and lose their fractions. In
// the picture-sized case 250 - 50 = 200 and 120 - 20 = 100 equal the old size, so the offset is
// dropped. The extreme case needs 64-bit products, since INT_MIN * 100 does not fit an int; its
// bottom edge, 1 * 50 / 100, truncates to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ResizeSelection,
    ::testing::Values(SelectionCase{"inside", {20, 10, 120, 60}, {10, 5, 60, 30}},
                      SelectionCase{"odd coordinates truncate", {21, 11, 121, 61}, {10, 5, 60, 30}},
                      SelectionCase{"whole", {0, 0, 200, 100}, {0, 0, 100, 50}},
                      SelectionCase{"picture-sized anywhere", {50, 20, 250, 120}, {0, 0, 100, 50}},
                      SelectionCase{
                          "extreme", {INT_MIN, 0, INT_MAX, 1}, {INT_MIN / 2, 0, INT_MAX / 2, 0}}));

TEST(ResizeRefuses, BadArgumentsLeavePictureAndSelectionUntouched) {
    ImageRect selection{1, 2, 3, 4};
    EXPECT_EQ(IMAGE_Resize(nullptr, 5, 5, &selection, 0, 0), 0);
    Image empty;
    // Create fails on a zero width, which gives an Image that is not null but holds no picture.
    EXPECT_FALSE(empty.Create(0, 10, 24));
    EXPECT_EQ(IMAGE_Resize(&empty, 5, 5, &selection, 0, 0), 0);

    Image image;
    MakePatternPicture(image, 6, 4, 24);
    const std::vector<std::uint8_t> before = StoredRows(image);
    EXPECT_EQ(IMAGE_Resize(&image, 0, 5, &selection, 0, 0), 0);
    EXPECT_EQ(IMAGE_Resize(&image, 5, -1, &selection, 0, 0), 0);
    EXPECT_EQ(IMAGE_Resize(&image, 6, 4, &selection, 0, 0), 0);  // the current size
    EXPECT_EQ(StoredRows(image), before);
    EXPECT_EQ(Corners(selection), Corners(ImageRect{1, 2, 3, 4}));

    // The kernels take 8 and 24 bits: a 32-bit picture stays as it was, not black.
    Image wide;
    MakePatternPicture(wide, 6, 4, 32);
    const std::vector<std::uint8_t> wideBefore = StoredRows(wide);
    // The arguments pass the checks at the top of IMAGE_Resize, so this 0 comes from IMAGE_Scale,
    // after the result picture has been created. It shows that the unfinished result is dropped.
    EXPECT_EQ(IMAGE_Resize(&wide, 12, 8, &selection, kBicubicAndSupersampled, 0), 0);
    EXPECT_EQ(wide.width, 6);
    EXPECT_EQ(StoredRows(wide), wideBefore);
    EXPECT_EQ(Corners(selection), Corners(ImageRect{1, 2, 3, 4}));
}

TEST(ResizeInvariants, ConstantPictureStaysConstantBothWays) {
    // From 7 x 5, the first size enlarges and the second shrinks.
    for (auto [w, h] : {std::pair{13, 9}, std::pair{3, 2}}) {
        Image image;
        CreatePicture(image, 7, 5, 24);
        image.Fill(30, 20, 10);
        ASSERT_EQ(IMAGE_Resize(&image, w, h, nullptr, kBicubicAndSupersampled, 0), 1);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The values given to Fill come back in reverse, because 24-bit bitmap pixels are
                // stored blue, green, red.
                EXPECT_EQ(DisplayPixel(image, x, y), (std::vector<std::uint8_t>{10, 20, 30}))
                    << w << "x" << h << " at " << x << "," << y;
            }
        }
    }
}

TEST(ResizeModes, EveryStorageModeGivesTheSameBytes) {
    for (auto [w, h] : {std::pair{29, 17}, std::pair{5, 4}}) {
        std::vector<std::uint8_t> reference;
        // Mode 1 has to come first: it fills reference, which the other two modes are compared
        // with.
        for (int mode : {1, 2, 3}) {
            Image image(mode);
            MakePatternPicture(image, 11, 7, 24);
            ASSERT_EQ(IMAGE_Resize(&image, w, h, nullptr, kBicubicAndSupersampled, 0), 1);
            EXPECT_EQ(image.storageMode, mode);
            if (mode == 1) {
                reference = StoredRows(image);
            } else {
                EXPECT_EQ(StoredRows(image), reference) << "mode " << mode << " to " << w << "x" << h;
            }
        }
    }
}

TEST(ResizeKeeps, PaletteAndResolution) {
    Image image;
    CreatePicture(image, 4, 4, 8);
    image.GetPalette()[4 * 200] = 7;  // blue of entry 200
    image.Release();
    image.SetDpi(300);
    ASSERT_EQ(IMAGE_Resize(&image, 8, 8, nullptr, 0, 0), 1);
    EXPECT_EQ(image.dpi, 300);
    EXPECT_EQ(image.GetPalette()[4 * 200], 7);
    // 300 / 0.0254 = 11811.02, the number SetDpi wrote before the resize, now read from the
    // resized picture's header.
    EXPECT_EQ(image.GetHeader()->biXPelsPerMeter, 11811);
    image.Release();
}

// Out of memory for the result leaves the picture as it was.
TEST(ResizeOutOfMemory, LeavesThePictureWhole) {
    Image image;
    MakePatternPicture(image, 6, 4, 24);
    const std::vector<std::uint8_t> before = StoredRows(image);
    ImageRect selection{1, 1, 2, 2};
    try {
        // At 3 bytes a pixel the result would need 30 GB, so the failure comes while it is being
        // created, before any scaling.
        IMAGE_Resize(&image, 100000, 100000, &selection, 0, 0);
        // Without this line a call that merely returned 0 would pass, because the checks below
        // hold for a refusal too.
        FAIL() << "expected the out-of-memory failure";
    } catch (const canvora::support::KaFailure& failure) {
        EXPECT_EQ(failure.code, canvora::support::kOutOfMemory);
    }
    EXPECT_EQ(image.width, 6);
    EXPECT_EQ(StoredRows(image), before);
    EXPECT_EQ(Corners(selection), Corners(ImageRect{1, 1, 2, 2}));
}

}  // namespace
