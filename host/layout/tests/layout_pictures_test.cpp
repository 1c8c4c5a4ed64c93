#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/layout/highlight_frame.h"
#include "host/layout/picture_edges.h"
#include "host/layout/progress_mosaic.h"

namespace canvora::host {
namespace {

// Pixel (x, y), y counted from the top, as B, G, R.
struct Pixel {
    int b, g, r;
    bool operator==(const Pixel&) const = default;
};

Pixel At(const Image& image, int x, int y) {
    const std::uint8_t* p = const_cast<Image&>(image).GetRow(image.height - 1 - y, x);
    return {p[0], p[1], p[2]};
}

void Set(Image& image, int x, int y, Pixel v) {
    std::uint8_t* p = image.GetRow(image.height - 1 - y, x);
    p[0] = static_cast<std::uint8_t>(v.b);
    p[1] = static_cast<std::uint8_t>(v.g);
    p[2] = static_cast<std::uint8_t>(v.r);
}

// Each pixel names its place: blue x, green y.
void MakeCoordinates(Image& image, int width, int height) {
    ASSERT_TRUE(image.Create(width, height, 24));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Set(image, x, y, {x, y, 7});
}

TEST(HighlightFrame, StripsRunBetweenTheColoursAndStepAroundTheFrame) {
    const FrameColour blue{66, 108, 207};
    const FrameColour white{255, 255, 255};
    // A triangle wave over 16 pixels: the first colour at the strip's shift,
    // the second half a length away, half-way between at a quarter.
    EXPECT_EQ(HighlightStripPixel(0, 0, 16, blue, white), 0xFF426CCFu);
    EXPECT_EQ(HighlightStripPixel(8, 0, 16, blue, white), 0xFFFFFFFFu);
    EXPECT_EQ(HighlightStripPixel(4, 0, 16, blue, white), HighlightStripPixel(12, 0, 16, blue, white));
    EXPECT_EQ(HighlightStripPixel(2, 1, 16, blue, white), 0xFF426CCFu);

    HighlightFrame frame;
    ASSERT_TRUE(frame.Build({10, 20, 110, 70}, 3, blue, white));
    const ImageRect top = frame.TopRect(), bottom = frame.BottomRect(), left = frame.LeftRect(),
                    right = frame.RightRect();
    EXPECT_EQ((std::array{top.left, top.top, top.right, top.bottom}), (std::array{10, 20, 107, 23}));
    EXPECT_EQ((std::array{bottom.left, bottom.top, bottom.right, bottom.bottom}), (std::array{13, 67, 110, 70}));
    EXPECT_EQ((std::array{left.left, left.top, left.right, left.bottom}), (std::array{10, 23, 13, 70}));
    EXPECT_EQ((std::array{right.left, right.top, right.right, right.bottom}), (std::array{107, 20, 110, 67}));
    ASSERT_EQ(frame.TopStrip().size(), 97u);
    ASSERT_EQ(frame.LeftStrip().size(), 47u);
    frame.Step();
    EXPECT_EQ(frame.TopStrip()[12], HighlightStripPixel(12, 1, 97, blue, white));
    EXPECT_EQ(frame.BottomStrip()[12], HighlightStripPixel(12, 6, 97, blue, white));
    for (int i = 0; i < 7; ++i) frame.Step();
    EXPECT_EQ(frame.Phase(), 0);

    // Too small to divide its strips: no frame rather than a division by 0.
    EXPECT_FALSE(frame.Build({0, 0, 4, 40}, 3, blue, white));
    EXPECT_FALSE(frame.IsBuilt());
    EXPECT_TRUE(frame.TopStrip().empty());
    EXPECT_TRUE(frame.Build({0, 0, 5, 5}, 3, blue, white));
}

TEST(ProgressMosaic, LevelsFollowThePercentHeldToItsRange) {
    struct Case {
        int percent, level;
    } const cases[] = {{-5, 0}, {0, 0}, {12, 0}, {13, 1}, {50, 4}, {99, 7}, {100, 8}, {250, 8}};
    for (const Case& c : cases) EXPECT_EQ(MosaicLevel(c.percent), c.level) << c.percent;
}

TEST(ProgressMosaic, CellsAreTheMeanOfThePreviewAndSharpenToIt) {
    Image finished;
    MakeCoordinates(finished, 32, 32);
    Image mosaic;
    ASSERT_TRUE(mosaic.Create(32, 32, 24));
    // 0 %: one cell in the mean colour (31 / 2 = 15 by integer division).
    ASSERT_EQ(BuildMosaic(finished, mosaic, MosaicLevel(0)), 1);
    EXPECT_EQ(At(mosaic, 0, 0), (Pixel{15, 15, 7}));
    EXPECT_EQ(At(mosaic, 31, 31), (Pixel{15, 15, 7}));
    // 50 %: 16 cells per side, 2 x 2 pixels each.
    ASSERT_EQ(BuildMosaic(finished, mosaic, MosaicLevel(50)), 1);
    EXPECT_EQ(At(mosaic, 0, 0), (Pixel{0, 0, 7}));
    EXPECT_EQ(At(mosaic, 3, 5), (Pixel{2, 4, 7}));
    // 100 %: 256 cells per side on 32 pixels: each cell a pixel, the preview itself.
    ASSERT_EQ(BuildMosaic(finished, mosaic, MosaicLevel(100)), 1);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(At(mosaic, x, y), (Pixel{x, y, 7}));
    // A size that cells do not divide still ends at the picture's edge.
    Image odd, oddMosaic;
    MakeCoordinates(odd, 10, 3);
    ASSERT_TRUE(oddMosaic.Create(10, 3, 24));
    ASSERT_EQ(BuildMosaic(odd, oddMosaic, 2), 1);
    EXPECT_EQ(At(oddMosaic, 9, 2), (Pixel{8, 2, 7}));
    // Pictures that do not match are left alone.
    EXPECT_EQ(BuildMosaic(odd, mosaic, 4), 0);
}

TEST(PictureEdges, TheBevelLightensTopAndLeftDarkensBottomAndRightThreeRingsDeep) {
    Image picture;
    ASSERT_TRUE(picture.Create(20, 16, 24));
    picture.Fill(100, 100, 100);  // a grey keeps its hue through the lightness change
    ASSERT_EQ(BevelEdges(picture, 3, 100), 1);
    const Pixel grey{100, 100, 100};
    EXPECT_EQ(At(picture, 10, 0), (Pixel{200, 200, 200})) << "top";
    EXPECT_EQ(At(picture, 0, 8), (Pixel{200, 200, 200})) << "left";
    EXPECT_EQ(At(picture, 10, 15), (Pixel{0, 0, 0})) << "bottom, held to 0";
    EXPECT_EQ(At(picture, 19, 8), (Pixel{0, 0, 0})) << "right";
    EXPECT_EQ(At(picture, 10, 2), (Pixel{200, 200, 200})) << "the third ring";
    EXPECT_EQ(At(picture, 10, 3), grey) << "no fourth ring";
    EXPECT_EQ(At(picture, 10, 8), grey) << "the inside";
    EXPECT_EQ(At(picture, 19, 0), grey) << "a corner gets both changes";

    // A picture narrower than 4 per ring keeps fewer rings; 24 bits only.
    Image narrow;
    ASSERT_TRUE(narrow.Create(8, 40, 24));
    narrow.Fill(100, 100, 100);
    ASSERT_EQ(BevelEdges(narrow, 3, 100), 1);
    EXPECT_EQ(At(narrow, 2, 20), grey) << "8 / 4 = 2 rings";
    EXPECT_EQ(At(narrow, 1, 20), (Pixel{200, 200, 200}));
    Image grey8;
    ASSERT_TRUE(grey8.Create(8, 8, 8));
    EXPECT_EQ(BevelEdges(grey8, 3, 100), 0);
}

TEST(PictureEdges, TheBorderFadesToWhiteOverItsWidthAndTheCornersRound) {
    Image picture;
    ASSERT_TRUE(picture.Create(160, 120, 24));
    picture.Fill(0, 0, 0);
    ASSERT_EQ(FadeBorderToWhite(picture, 15), 1);
    // Along a side e = (15 - d) * 256 / 15 of the way to white.
    EXPECT_EQ(At(picture, 80, 0).r, 255);
    EXPECT_EQ(At(picture, 0, 60).r, 255);
    EXPECT_EQ(At(picture, 80, 119 - 5).g, 255 * ((15 - 5) * 256 / 15) / 256);
    EXPECT_EQ(At(picture, 159 - 14, 60).b, 255 * (256 / 15) / 256);
    EXPECT_EQ(At(picture, 80, 15), (Pixel{0, 0, 0})) << "15 in: full colour";
    EXPECT_EQ(At(picture, 80, 60), (Pixel{0, 0, 0}));
    // In a corner a pixel fades by its distance from the inner point (15, 15).
    const int e = std::min(256, static_cast<int>(std::hypot(15 - 3, 15 - 4) * 256 / 15));
    EXPECT_EQ(At(picture, 3, 4).r, std::min(255, 255 * e / 256));
    EXPECT_EQ(At(picture, 14, 14).r, 255 * static_cast<int>(std::hypot(1, 1) * 256 / 15) / 256);

    // A small picture fades over an eighth of its side, at least one pixel.
    Image small;
    ASSERT_TRUE(small.Create(8, 8, 24));
    small.Fill(0, 0, 0);
    ASSERT_EQ(FadeBorderToWhite(small, 15), 1);
    EXPECT_EQ(At(small, 4, 0).r, 255);
    EXPECT_EQ(At(small, 4, 1), (Pixel{0, 0, 0}));
}

}  // namespace
}  // namespace canvora::host
