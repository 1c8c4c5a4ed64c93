// The toolbar's ground: white, its upper fifth darkening, a dark top row.
#include <gtest/gtest.h>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "launcher/core/toolbar_background.h"
#include "launcher/core/toolbar_face_files.h"
#include "launcher/core/toolbar_layout.h"

namespace canvora::launcher {
namespace {

// Row 0 is the bottom of the bar and row 29 its top. The table is checked against both the formula
// and the painted pixels, so the two cannot drift apart.
TEST(ToolbarBackground, RowsOfABarThirtyHigh) {
    // c = 24: rows 0..24 white, then 255 + 55 (24 - i) / 5, the top row 128.
    const int greys[30] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                           255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 244, 233, 222, 211, 128};
    Image bar(VMEM_VIRTUAL);
    ASSERT_TRUE(bar.Create(7, 30, 24));
    PaintToolbarBackground(bar);
    const imaging::ImageAccess access(&bar);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(ToolbarRowGrey(i, 30), greys[i]) << i;
        const std::uint8_t* row = access.Row(i);
        // Covers the 21 colour bytes of 7 pixels at 24 bits, all equal because the ground is grey;
        // bytes past them in the row are not checked.
        for (int b = 0; b < 7 * 3; ++b) ASSERT_EQ(row[b], greys[i]) << "row " << i << " byte " << b;
    }
}

// With one row, that row is the top one and must be dark; with two, only the upper is.
TEST(ToolbarBackground, BarsTooLowForTheShadedRowsKeepTheirTopRowDark) {
    EXPECT_EQ(ToolbarRowGrey(0, 1), 128);
    EXPECT_EQ(ToolbarRowGrey(0, 2), 255);
    EXPECT_EQ(ToolbarRowGrey(1, 2), 128);
    // Low bars leave few or no rows for the shading, so each height up to 12 is checked to stay
    // between the dark top row and white.
    for (int height = 1; height <= 12; ++height)
        for (int i = 0; i < height; ++i) {
            EXPECT_GE(ToolbarRowGrey(i, height), 128);
            EXPECT_LE(ToolbarRowGrey(i, height), 255);
        }
}

TEST(ToolbarLayout, DialogUnitsFollowTheFontAndButtonsDoNotOverlap) {
    const DialogFont font{8, 16};  // one dialog unit: 2 pixels either way
    EXPECT_EQ(ToolbarSize(font), (PictureSize{446, 42}));
    const ImageRect first = ToolbarButtonPlace(0, font);
    EXPECT_EQ(first.left, 6);
    EXPECT_EQ(first.top, 2);
    EXPECT_EQ(first.right, 50);
    EXPECT_EQ(first.bottom, 40);
    for (int i = 0; i < static_cast<int>(kToolbarButtons.size()); ++i) {
        // Both tables are read with the same index, so reordering one without the other would give
        // buttons the wrong faces.
        EXPECT_EQ(kToolbarButtons[i].picture, kToolbarPictures[i]) << "the face files follow the buttons";
        const ImageRect place = ToolbarButtonPlace(i, font);
        EXPECT_LE(place.right, ToolbarSize(font).width) << i;
        if (i > 0) {
            // Equality is allowed: neighbouring buttons may touch but not overlap.
            EXPECT_LE(ToolbarButtonPlace(i - 1, font).right, place.left) << i;
        }
    }
    EXPECT_TRUE(ToolbarButtonPlace(9, font).IsEmpty());
    // Scaling applies to the edges: 6 x 1.5 = 9 and 40 x 1.5 = 60.
    const ImageRect device = DevicePlace(first, 1.5);
    EXPECT_EQ(device.left, 9);
    EXPECT_EQ(device.bottom, 60);
}

}  // namespace
}  // namespace canvora::launcher
