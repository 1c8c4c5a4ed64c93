#include "tools/actrender/contact_sheet.h"

#include <gtest/gtest.h>

#include <array>

#include "imaging/image_access.h"
#include "tools/gallery/label_font.h"

namespace {

std::array<int, 3> PixelAt(const Image& image, int x, int y) {
    const canvora::imaging::ImageAccess access(&image);
    const std::uint8_t* p = access.Row(image.height - 1 - y, x);
    return {p[0], p[1], p[2]};
}

// The top-left corner of the first run of pixels of colour (b, g, r), rows from the top.
bool Find(const Image& image, std::array<int, 3> colour, int& left, int& top) {
    for (top = 0; top < image.height; ++top)
        for (left = 0; left < image.width; ++left)
            if (PixelAt(image, left, top) == colour) return true;
    return false;
}

void Solid(Image& image, int width, int height, int red, int green, int blue) {
    ASSERT_TRUE(image.Create(width, height, 24));
    image.Fill(red, green, blue);
}

// Five pictures go in rows of three (the square root rounded up), in the
// order added, each whole, with ink under it and none over the pictures.
TEST(ContactSheet, LaysPicturesInRowsInOrderWithLabelsUnder) {
    canvora::tools::ContactSheet sheet("TITLE");
    const std::array<std::array<int, 3>, 5> colours = {
        {{10, 0, 0}, {0, 20, 0}, {0, 0, 30}, {40, 40, 0}, {0, 50, 50}}};
    for (const auto& c : colours) {
        Image picture(VMEM_VIRTUAL);
        ASSERT_NO_FATAL_FAILURE(Solid(picture, 60, 40, c[0], c[1], c[2]));
        sheet.Add(picture, "AB");
    }
    EXPECT_EQ(sheet.Count(), 5u);
    Image composed(VMEM_VIRTUAL);
    sheet.Compose(composed);

    std::array<int, 5> lefts{}, tops{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const auto& c = colours[i];
        ASSERT_TRUE(Find(composed, {c[2], c[1], c[0]}, lefts[i], tops[i])) << i;
        // The whole picture is there: its far corner has its colour.
        EXPECT_EQ(PixelAt(composed, lefts[i] + 59, tops[i] + 39), (std::array<int, 3>{c[2], c[1], c[0]})) << i;
    }
    EXPECT_EQ(tops[0], tops[1]);
    EXPECT_EQ(tops[1], tops[2]);
    EXPECT_GT(tops[3], tops[0] + 40);
    EXPECT_EQ(tops[3], tops[4]);
    EXPECT_LT(lefts[0], lefts[1]);
    EXPECT_LT(lefts[1], lefts[2]);
    EXPECT_EQ(lefts[3], lefts[0]);

    // Ink of the label in the band under the first picture.
    int ink = 0;
    for (int y = tops[0] + 40; y < tops[3]; ++y)
        for (int x = lefts[0]; x < lefts[1]; ++x) ink += PixelAt(composed, x, y)[0] > 200;
    EXPECT_GT(ink, 0);
}

// A label longer than its picture widens the cells instead of running into the next.
TEST(ContactSheet, WidensCellsForLongLabels) {
    canvora::tools::ContactSheet sheet("");
    Image picture(VMEM_VIRTUAL);
    ASSERT_NO_FATAL_FAILURE(Solid(picture, 8, 8, 1, 2, 3));
    sheet.Add(picture, "A LONG LABEL");
    sheet.Add(picture, "B");
    Image composed(VMEM_VIRTUAL);
    sheet.Compose(composed);
    EXPECT_GE(composed.width, 2 * canvora::tools::TextWidth("A LONG LABEL"));
}

// A big rendering is reduced on the sheet to kMaxSheetCell on its longer side.
TEST(ContactSheet, ReducesBigPictures) {
    canvora::tools::ContactSheet sheet("");
    Image picture(VMEM_VIRTUAL);
    ASSERT_NO_FATAL_FAILURE(Solid(picture, 2048, 1024, 9, 8, 7));
    sheet.Add(picture, "BIG");
    Image composed(VMEM_VIRTUAL);
    sheet.Compose(composed);
    int left = 0, top = 0;
    ASSERT_TRUE(Find(composed, {7, 8, 9}, left, top));
    const int side = canvora::tools::kMaxSheetCell;
    EXPECT_EQ(PixelAt(composed, left + side - 1, top + side / 2 - 1), (std::array<int, 3>{7, 8, 9}));
    EXPECT_NE(PixelAt(composed, left + side, top), (std::array<int, 3>{7, 8, 9}));
    EXPECT_NE(PixelAt(composed, left, top + side / 2), (std::array<int, 3>{7, 8, 9}));
}

}  // namespace
