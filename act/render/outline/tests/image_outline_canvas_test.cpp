// The picture canvas: lines and circles land on the right pixels in the
// pen's colour (rows top-down on a bottom-up picture), everything is clipped,
// and pictures it cannot draw on are left alone.
#include <gtest/gtest.h>

#include "act/render/outline/image_outline_canvas.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::act {
namespace {

using imaging::testing::ByteAt;
using imaging::testing::MakePicture;

// Red of the pixel at (x, y), y counted from the top.
int RedAt(const Image& picture, int x, int y) { return ByteAt(picture, x, picture.height - 1 - y, 2); }

int Painted(const Image& picture) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) count += RedAt(picture, x, y) != 0;
    return count;
}

TEST(ImageOutlineCanvas, LinesTakeThePensColourFromTheTop) {
    Image picture;
    MakePicture(picture, 20, 10, 24, [](int, int, std::uint8_t*) {});
    ImageOutlineCanvas canvas(picture);
    canvas.SetPenColour(OutlinePen::kOutline, {200, 10, 20});
    EXPECT_EQ(canvas.SelectPen(OutlinePen::kOutline), OutlinePen::kDefault);
    canvas.Line({2, 1}, {6, 1});
    for (int x = 2; x <= 6; ++x) {
        EXPECT_EQ(RedAt(picture, x, 1), 200) << x;
        EXPECT_EQ(ByteAt(picture, x, picture.height - 2, 1), 10);
        EXPECT_EQ(ByteAt(picture, x, picture.height - 2, 0), 20);
    }
    EXPECT_EQ(Painted(picture), 5);
    // A line running off the picture is clipped; one wholly outside draws nothing.
    canvas.Line({-100, 5}, {1000000000, 5});
    EXPECT_EQ(Painted(picture), 5 + 20);
    canvas.Line({-50, -50}, {-1, 30});
    canvas.Line({-2000000000, 2000000000}, {2000000000, 2000000000});
    EXPECT_EQ(Painted(picture), 5 + 20);
}

TEST(ImageOutlineCanvas, ACircleRunsThroughItsBoxEdgesAndLeavesItsCentre) {
    Image picture;
    MakePicture(picture, 32, 32, 24, [](int, int, std::uint8_t*) {});
    ImageOutlineCanvas canvas(picture);
    canvas.SelectPen(OutlinePen::kMarker);
    canvas.Ellipse({10, 10, 20, 20});
    EXPECT_NE(RedAt(picture, 20, 15), 0);
    EXPECT_NE(RedAt(picture, 10, 15), 0);
    EXPECT_NE(RedAt(picture, 15, 10), 0);
    EXPECT_NE(RedAt(picture, 15, 20), 0);
    EXPECT_EQ(RedAt(picture, 15, 15), 0);
    EXPECT_EQ(RedAt(picture, 13, 13), 0);
    EXPECT_EQ(RedAt(picture, 10, 10), 0);  // the box's corner, off the circle
    // A huge circle round the picture touches nothing; one across it is clipped.
    const int before = Painted(picture);
    canvas.Ellipse({-1000000, -1000000, 1000000, 1000000});
    EXPECT_EQ(Painted(picture), before);
    // Its right end at (16, 16): the sides near it run down column 16.
    canvas.Ellipse({16 - (1 << 24), 16 - (1 << 23), 16, 16 + (1 << 23)});
    EXPECT_NE(RedAt(picture, 16, 16), 0);
    EXPECT_NE(RedAt(picture, 16, 3), 0);
    EXPECT_NE(RedAt(picture, 16, 28), 0);
    EXPECT_LE(Painted(picture), before + 32);
}

TEST(ImageOutlineCanvas, PicturesItCannotDrawOnAreLeftAlone) {
    Image empty;
    ImageOutlineCanvas onEmpty(empty);
    onEmpty.Line({0, 0}, {5, 5});
    onEmpty.Ellipse({0, 0, 5, 5});
    Image grey;
    MakePicture(grey, 8, 8, 8, [](int, int, std::uint8_t* p) { p[0] = 0; });
    ImageOutlineCanvas onGrey(grey);
    onGrey.Line({0, 0}, {7, 7});
    for (int y = 0; y < 8; ++y) EXPECT_EQ(ByteAt(grey, y, y), 0);
}

}  // namespace
}  // namespace canvora::act
