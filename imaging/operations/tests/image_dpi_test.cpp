/*
 * Checks that SetDpi stores the number it is given and writes the matching pixels per metre to
 * both axes of the bitmap header, with separate checks for values the header cannot hold and for
 * an image without a picture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::CreatePicture;

namespace {

struct DpiCase {
    int dpi;
    int perMetre;
};

// googletest finds this by argument-dependent lookup and names the dpi in a failure instead of
// dumping raw bytes.
void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.dpi << " dpi"; }

class SetDpi : public ::testing::TestWithParam<DpiCase> {};

TEST_P(SetDpi, WritesTheFieldAndBothPixelsPerMetre) {
    Image image;
    CreatePicture(image, 3, 2, 24);
    image.SetDpi(GetParam().dpi);
    EXPECT_EQ(image.dpi, GetParam().dpi);
    const BitmapInfoHeader* header = image.GetHeader();
    EXPECT_EQ(header->biXPelsPerMeter, GetParam().perMetre);
    EXPECT_EQ(header->biYPelsPerMeter, GetParam().perMetre);
    image.Release();
}

// dpi / 0.0254 rounded: 72 is stored as 2835, which reads back as 72 (2834 would read 71).
INSTANTIATE_TEST_SUITE_P(Table, SetDpi,
                         ::testing::Values(DpiCase{72, 2835}, DpiCase{100, 3937},
                                           DpiCase{300, 11811}, DpiCase{96, 3780}, DpiCase{1, 39}));

TEST(SetDpiLimits, HugeValuesSaturateAndEmptyImagesKeepOnlyTheField) {
    Image image;
    CreatePicture(image, 2, 2, 8);
    // INT_MAX / 0.0254 is about 8.5e10, far beyond the 32-bit header field.
    image.SetDpi(INT_MAX);
    EXPECT_EQ(image.GetHeader()->biXPelsPerMeter, INT32_MAX);
    // -5 would convert to about -197; the header is expected to hold 0 instead.
    image.SetDpi(-5);
    EXPECT_EQ(image.GetHeader()->biXPelsPerMeter, 0);
    image.Release();

    // Create was not called, so the number can only go into the field, and setting it must not
    // make the image valid.
    Image empty;
    empty.SetDpi(150);
    EXPECT_EQ(empty.dpi, 150);
    EXPECT_EQ(empty.valid, 0);
}

}  // namespace
