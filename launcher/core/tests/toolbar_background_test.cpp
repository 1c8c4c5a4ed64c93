// The toolbar's ground: white, its upper fifth darkening, a dark top row.
#include <gtest/gtest.h>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "launcher/core/toolbar_background.h"

namespace canvora::launcher {
namespace {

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
        for (int b = 0; b < 7 * 3; ++b) ASSERT_EQ(row[b], greys[i]) << "row " << i << " byte " << b;
    }
}

TEST(ToolbarBackground, BarsTooLowForTheShadedRowsKeepTheirTopRowDark) {
    EXPECT_EQ(ToolbarRowGrey(0, 1), 128);
    EXPECT_EQ(ToolbarRowGrey(0, 2), 255);
    EXPECT_EQ(ToolbarRowGrey(1, 2), 128);
    for (int height = 1; height <= 12; ++height)
        for (int i = 0; i < height; ++i) {
            EXPECT_GE(ToolbarRowGrey(i, height), 128);
            EXPECT_LE(ToolbarRowGrey(i, height), 255);
        }
}

}  // namespace
}  // namespace canvora::launcher
