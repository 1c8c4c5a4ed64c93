/*
 * Tests IMAGE_Rotate in three widening steps. Small grids written out by hand fix which way each
 * type moves the pixels and the selection. Round trips then extend this to other depths, sizes and
 * storage modes, but could not notice the two quarter turns being exchanged. The large picture
 * therefore checks both turns against the coordinate rule itself, across a band boundary. The
 * remaining tests cover refusals, the palette and header, running out of memory, and selections at
 * the limits of int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/ka_failure.h"
#include "imaging/operations/image_rotate.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::StoredRows;
using canvora::imaging::testing::Corners;
using canvora::imaging::testing::MakePatternPicture;
using canvora::imaging::testing::CreatePicture;

namespace {

// Display rows, top-down, of an 8-bit picture.
using Grid = std::vector<std::vector<int>>;

// The callback's y counts stored rows from the bottom, so height - 1 - y finds the display row:
// with two rows, stored row 0 is filled from grid[1]. The grid needs at least one row, and rows of
// equal length, because the width is taken from grid[0].
void MakeGrid(Image& image, const Grid& grid) {
    const int height = static_cast<int>(grid.size());
    canvora::imaging::testing::MakePicture(image, static_cast<int>(grid[0].size()), height, 8,
                                           [&](int x, int y, std::uint8_t* p) { *p = grid[height - 1 - y][x]; });
}

// Takes byte 0 of each pixel, which is the whole pixel only at 8 bits. DisplayPixel counts rows
// from the top, so no row is turned round here.
Grid ReadGrid(const Image& image) {
    Grid grid(image.height, std::vector<int>(image.width));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) grid[y][x] = canvora::imaging::testing::DisplayPixel(image, x, y)[0];
    return grid;
}

// expected and selection are both results; the picture and selection to start from are the same
// for each type and stand in the test body.
struct RotationCase {
    int type;
    Grid expected;
    ImageRect selection;
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << "type " << c.type; }

class RotateFourByTwo : public ::testing::TestWithParam<RotationCase> {};

// The picture      1 2 3 4      with the selection (1, 0, 3, 1) over "2 3".
//                  5 6 7 8
TEST_P(RotateFourByTwo, MovesPixelsAndSelection) {
    const RotationCase& c = GetParam();
    Image image;
    MakeGrid(image, {{1, 2, 3, 4}, {5, 6, 7, 8}});
    ImageRect selection{1, 0, 3, 1};
    ASSERT_EQ(IMAGE_Rotate(&image, c.type, &selection), 1);
    EXPECT_EQ(ReadGrid(image), c.expected);
    EXPECT_EQ(Corners(selection), Corners(c.selection));
    EXPECT_EQ(image.valid, 1);
    EXPECT_EQ(image.bitsPerPixel, 8);
}

// With w = 4 and h = 2, type 0 sends (1, 0, 3, 1) to (0, 4 - 3, 1, 4 - 1) = (0, 1, 1, 3), the
// cells where 3 and 2 now stand. Type 1 gives (2 - 1, 1, 2 - 0, 3) = (1, 1, 2, 3). Type 4 leaves
// the selection unchanged because it is centred across the width, although the two pixels under it
// change places.
INSTANTIATE_TEST_SUITE_P(Table, RotateFourByTwo,
                         ::testing::Values(
                             // Anticlockwise: the old top-right pixel becomes the new top-left one.
                             RotationCase{0, {{4, 8}, {3, 7}, {2, 6}, {1, 5}}, {0, 1, 1, 3}},
                             RotationCase{1, {{5, 1}, {6, 2}, {7, 3}, {8, 4}}, {1, 1, 2, 3}},
                             RotationCase{2, {{8, 7, 6, 5}, {4, 3, 2, 1}}, {1, 1, 3, 2}},
                             RotationCase{3, {{5, 6, 7, 8}, {1, 2, 3, 4}}, {1, 1, 3, 2}},
                             RotationCase{4, {{4, 3, 2, 1}, {8, 7, 6, 5}}, {1, 0, 3, 1}}));

// Round trips over depths, odd sizes (padded rows) and storage modes.
using RoundTripParam = std::tuple<int /*bits*/, int /*mode*/, std::pair<int, int> /*size*/>;

class RotateRoundTrip : public ::testing::TestWithParam<RoundTripParam> {};

// Applies a type and then the one that undoes it. The quarter turns undo each other, while the
// half turn and the flips undo themselves. Each pair starts from a new copy of original, so an
// error in one pair cannot spoil the next.
TEST_P(RotateRoundTrip, InverseRestoresPictureAndSelection) {
    const auto [bits, mode, size] = GetParam();
    Image original(mode);
    MakePatternPicture(original, size.first, size.second, bits);
    const std::vector<std::uint8_t> before = StoredRows(original);
    // For a 1 x 9 picture left equals right, and for 13 x 1 top equals bottom, so empty selections
    // make the round trip too.
    const ImageRect start{1, 0, size.first, size.second - 1};

    const std::pair<int, int> inverses[] = {{1, 0}, {0, 1}, {2, 2}, {3, 3}, {4, 4}};
    for (const auto& [there, back] : inverses) {
        Image image(mode);
        image.Copy(&original);
        ImageRect selection = start;
        ASSERT_EQ(IMAGE_Rotate(&image, there, &selection), 1);
        // Types 0 and 1 are the quarter turns, the ones that exchange width and height.
        if (there <= 1) {
            EXPECT_EQ(image.width, size.second);
            EXPECT_EQ(image.height, size.first);
        }
        ASSERT_EQ(IMAGE_Rotate(&image, back, &selection), 1);
        EXPECT_EQ(image.storageMode, mode);
        ASSERT_EQ(image.width, size.first);
        ASSERT_EQ(image.height, size.second);
        EXPECT_EQ(StoredRows(image), before) << "types " << there << " then " << back;
        EXPECT_EQ(Corners(selection), Corners(start)) << "types " << there << " then " << back;
    }
}

// Parameterized test names must be unique and may hold only letters, digits and underscores, so
// the values are joined as in bits24_mode2_7x5.
std::string RoundTripName(const ::testing::TestParamInfo<RoundTripParam>& info) {
    const auto [bits, mode, size] = info.param;
    return "bits" + std::to_string(bits) + "_mode" + std::to_string(mode) + "_" +
           std::to_string(size.first) + "x" + std::to_string(size.second);
}

// Four depths, three modes and four sizes make 48 tests. The sizes include a single column and a
// single row, which a quarter turn changes into each other's shape.
INSTANTIATE_TEST_SUITE_P(DepthsModesSizes, RotateRoundTrip,
                         ::testing::Combine(::testing::Values(8, 16, 24, 32),
                                            ::testing::Values(1, 2, 3),
                                            ::testing::Values(std::pair{7, 5}, std::pair{1, 9},
                                                              std::pair{13, 1}, std::pair{3, 3})),
                         RoundTripName);

// Each quarter turn, in every storage mode, puts each pixel where the turn
// says; the picture is large enough to be gathered in more than one band.
TEST(RotateQuarter, LargePictureInEveryModeMatchesTheRule) {
    // A column takes 1001 * 3 = 3003 bytes and 4 MiB / 3003 is 1396, so the 1501 columns are
    // gathered as one band of 1396 and a shorter one of 105.
    constexpr int kWidth = 1501, kHeight = 1001;
    for (int mode : {1, 2, 3}) {
        for (int type : {0, 1}) {
            Image image(mode);
            MakePatternPicture(image, kWidth, kHeight, 24);
            ASSERT_EQ(IMAGE_Rotate(&image, type), 1);
            ASSERT_EQ(image.width, kHeight);
            ASSERT_EQ(image.height, kWidth);
            int wrong = 0;
            for (int y = 0; y < kWidth; ++y) {
                // The turned picture is kWidth rows high and stored bottom-up, so display row y is
                // stored row kWidth - 1 - y.
                const std::uint8_t* row = image.GetRow(kWidth - 1 - y);
                for (int x = 0; x < kHeight; ++x) {
                    // New display pixel (x, y) takes old (W-1-y, x) or (y, H-1-x).
                    const int oldX = type == 0 ? kWidth - 1 - y : y;
                    // For the new top-left pixel, type 0 reads old (1500, 0), the top right
                    // corner, and type 1 reads old (0, 1000), the bottom left.
                    const int oldY = type == 0 ? x : kHeight - 1 - x;
                    for (int k = 0; k < 3; ++k) {
                        // Mismatches are counted and checked once, because a wrong turn could
                        // otherwise report up to 1501 * 1001 * 3, about 4.5 million, separate
                        // failures.
                        wrong += row[3 * x + k] != canvora::imaging::testing::PatternByte(oldX, oldY, k);
                    }
                }
            }
            image.Release();
            EXPECT_EQ(wrong, 0) << "mode " << mode << " type " << type;
        }
    }
}

TEST(RotateRefuses, BadArgumentsLeavePictureAndSelectionUntouched) {
    EXPECT_EQ(IMAGE_Rotate(nullptr, 0), 0);

    Image empty;
    EXPECT_FALSE(empty.Create(0, 10, 24));
    ImageRect selection{1, 2, 3, 4};
    EXPECT_EQ(IMAGE_Rotate(&empty, 0, &selection), 0);
    EXPECT_EQ(Corners(selection), Corners(ImageRect{1, 2, 3, 4}));

    Image image;
    MakePatternPicture(image, 5, 3, 24);
    const std::vector<std::uint8_t> before = StoredRows(image);
    // -1 and 5 are the nearest values on either side of the valid range 0..4.
    for (int type : {-1, 5, 1000}) {
        EXPECT_EQ(IMAGE_Rotate(&image, type, &selection), 0) << type;
    }
    EXPECT_EQ(StoredRows(image), before);
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(Corners(selection), Corners(ImageRect{1, 2, 3, 4}));

    // Four-bit pixels share bytes: moving whole bytes would scramble them.
    Image packed;
    CreatePicture(packed, 6, 4, 4);
    EXPECT_EQ(IMAGE_Rotate(&packed, 0), 0);
    EXPECT_EQ(packed.width, 6);
}

TEST(RotateKeeps, PaletteResolutionAndExchangesTheAxes) {
    Image image;
    CreatePicture(image, 3, 2, 8);
    std::uint8_t* palette = image.GetPalette();
    palette[4 * 9 + 0] = 10;  // entry 9 becomes (B, G, R) = (10, 20, 30)
    palette[4 * 9 + 1] = 20;
    palette[4 * 9 + 2] = 30;
    BitmapInfoHeader* header = image.GetHeader();
    // The axes get different values so that an exchange can be seen. They are written to the
    // header directly because SetDpi gives both axes the same number.
    header->biXPelsPerMeter = 11811;
    header->biYPelsPerMeter = 5906;
    image.dpi = 300;
    image.Release();

    ASSERT_EQ(IMAGE_Rotate(&image, 0), 1);
    EXPECT_EQ(image.dpi, 300);
    palette = image.GetPalette();
    EXPECT_EQ(palette[4 * 9 + 0], 10);
    EXPECT_EQ(palette[4 * 9 + 1], 20);
    EXPECT_EQ(palette[4 * 9 + 2], 30);
    header = image.GetHeader();
    EXPECT_EQ(header->biXPelsPerMeter, 5906);
    EXPECT_EQ(header->biYPelsPerMeter, 11811);
    EXPECT_EQ(header->biWidth, 2);
    EXPECT_EQ(header->biHeight, 3);
    image.Release();
}

// The result is built beside the picture: when its memory cannot be had the
// picture is still there. A 540,000,000 x 1 8-bit picture turned needs rows
// of 4 bytes, 2.16 GB, more than an image may hold.
TEST(RotateOutOfMemory, LeavesThePictureWhole) {
    Image image;
    CreatePicture(image, 540'000'000, 1, 8);
    // One marked byte stands for the contents, which saves comparing 540 million bytes afterwards.
    image.GetRow(0)[12345] = 77;
    image.Release();
    try {
        IMAGE_Rotate(&image, 1);
        FAIL() << "expected the out-of-memory failure";
    } catch (const canvora::support::KaFailure& failure) {
        EXPECT_EQ(failure.code, canvora::support::kOutOfMemory);
    }
    EXPECT_EQ(image.valid, 1);
    EXPECT_EQ(image.width, 540'000'000);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.GetRow(0)[12345], 77);
    image.Release();
}

// Selections far outside the picture are carried without overflowing.
TEST(RotateSelection, ExtremeCoordinatesSaturate) {
    Image image;
    MakePatternPicture(image, 4, 2, 24);
    ImageRect selection{INT_MIN, 0, INT_MAX, 1};
    ASSERT_EQ(IMAGE_Rotate(&image, 4, &selection), 1);
    // Type 4 swaps the edges: the new left is 4 - INT_MAX, which fits, and the new right would be
    // 2147483652, five more than INT_MAX.
    EXPECT_EQ(selection.left, 4 - INT_MAX);
    EXPECT_EQ(selection.right, INT_MAX);  // 4 - INT_MIN does not fit an int
}

}  // namespace
