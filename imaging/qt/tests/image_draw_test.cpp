#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <vector>

#include "imaging/testing/test_pictures.h"
#include "imaging/qt/image_draw.h"

using canvora::imaging::testing::MakePatternPicture;
using canvora::imaging::testing::PatternByte;
using canvora::imaging::testing::CreatePicture;

namespace {

const QRgb kUntouched = qRgb(1, 2, 3);

QImage MakeTarget(int width, int height) {
    QImage target(width, height, QImage::Format_RGB32);
    target.fill(kUntouched);
    return target;
}

// The colour of the pattern picture's display pixel (x, y) as Qt sees it.
QRgb PatternColour(int x, int y) {
    return qRgb(PatternByte(x, y, 2), PatternByte(x, y, 1), PatternByte(x, y, 0));
}

// Target colour of the two-colour pictures below: red in row 0, blue under it.
QRgb RedTopRowBlueBelow(int, int y) { return y == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); }

int Draw(QImage& target, Image* image, ImageRect dst) {
    QPainter painter(&target);
    return IMAGE_Draw(&painter, image, &dst);
}

// Counts target pixels inside dst that differ from expected(x, y) (dst
// coordinates) and pixels outside dst that were touched.
template <typename Expected>
int CountWrong(const QImage& target, const ImageRect& dst, Expected expected) {
    int wrong = 0;
    for (int y = 0; y < target.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(target.constScanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            const bool inside = x >= dst.left && x < dst.right && y >= dst.top && y < dst.bottom;
            const QRgb want = inside ? expected(x - dst.left, y - dst.top) : kUntouched;
            wrong += (line[x] & 0xFFFFFF) != (want & 0xFFFFFF);
        }
    }
    return wrong;
}

class DrawInEveryMode : public ::testing::TestWithParam<int> {};

TEST_P(DrawInEveryMode, OneToOneAtAnOffsetCopiesEveryPixel) {
    Image image(GetParam());
    MakePatternPicture(image, 5, 3, 24);
    QImage target = MakeTarget(9, 6);
    const ImageRect dst{2, 1, 7, 4};
    ASSERT_EQ(Draw(target, &image, dst), 1);
    EXPECT_EQ(CountWrong(target, dst, PatternColour), 0);
}

TEST_P(DrawInEveryMode, DoubledSizeRepeatsEachPixel) {
    Image image(GetParam());
    MakePatternPicture(image, 3, 2, 24);
    QImage target = MakeTarget(6, 4);
    const ImageRect dst{0, 0, 6, 4};
    ASSERT_EQ(Draw(target, &image, dst), 1);
    EXPECT_EQ(CountWrong(target, dst, [](int x, int y) { return PatternColour(x / 2, y / 2); }), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, DrawInEveryMode, ::testing::Values(1, 2, 3));

TEST(DrawBandRows, AtLeastOneRowForVeryWidePictures) {
    EXPECT_EQ(DrawBandRows(2000), 666);
    EXPECT_EQ(DrawBandRows(100000), 13);
    EXPECT_EQ(DrawBandRows(1333333), 1);
    EXPECT_EQ(DrawBandRows(1333334), 1);  // 1333333 / W would be 0
    EXPECT_EQ(DrawBandRows(2000000000), 1);
}

// 2000 x 1000 is drawn in bands of 666 rows: 1:1 every pixel lands in place.
TEST(DrawBands, LargePictureOneToOne) {
    Image image;
    MakePatternPicture(image, 2000, 1000, 24);
    QImage target = MakeTarget(2000, 1000);
    const ImageRect dst{0, 0, 2000, 1000};
    ASSERT_EQ(Draw(target, &image, dst), 1);
    EXPECT_EQ(CountWrong(target, dst, PatternColour), 0);
}

// Bands split the destination at dH x 666 / 1000: with dH = 3 the first band
// (display rows 0..665) fills destination row 0 only and the second band the
// rows 1 and 2, although row 1 lies over source row 500.
TEST(DrawBands, DestinationRowsFollowTheBandRule) {
    Image image;
    CreatePicture(image, 2000, 1000, 24);
    for (int y = 0; y < 1000; ++y) {
        const bool firstBand = y < 666;
        std::uint8_t* row = image.GetRow(999 - y);
        for (int x = 0; x < 2000; ++x) row[3 * x + (firstBand ? 2 : 0)] = 255;  // red, then blue
    }
    image.Release();
    QImage target = MakeTarget(4, 3);
    const ImageRect dst{0, 0, 4, 3};
    ASSERT_EQ(Draw(target, &image, dst), 1);
    EXPECT_EQ(CountWrong(target, dst, RedTopRowBlueBelow), 0);
}

// 100000 pixels wide: bands of 13 rows (13, 13, 4 for 30 rows).
TEST(DrawBands, HundredThousandPixelsWide) {
    constexpr int kWidth = 100000, kHeight = 30;
    Image image;
    MakePatternPicture(image, kWidth, kHeight, 24);
    QImage target = MakeTarget(kWidth, kHeight);
    const ImageRect dst{0, 0, kWidth, kHeight};
    ASSERT_EQ(Draw(target, &image, dst), 1);
    EXPECT_EQ(CountWrong(target, dst, PatternColour), 0);
}

// Wider than one band may be: drawn a row at a time, reduced into 50 x 2.
TEST(DrawBands, WiderThanOneBandStillDraws) {
    constexpr int kWidth = 1500000;
    Image image;
    CreatePicture(image, kWidth, 2, 24);
    // Stored row 1 is the top row: red; the bottom row blue.
    std::uint8_t* top = image.GetRow(1);
    for (int x = 0; x < kWidth; ++x) top[3 * x + 2] = 255;
    std::uint8_t* bottom = image.GetRow(0);
    for (int x = 0; x < kWidth; ++x) bottom[3 * x + 0] = 255;
    image.Release();
    QImage target = MakeTarget(50, 2);
    const ImageRect dst{0, 0, 50, 2};
    ASSERT_EQ(Draw(target, &image, dst), 1);
    EXPECT_EQ(CountWrong(target, dst, RedTopRowBlueBelow), 0);
}

TEST(DrawRefuses, BadArgumentsDrawNothing) {
    Image image;
    MakePatternPicture(image, 4, 4, 24);
    QImage target = MakeTarget(4, 4);
    const ImageRect whole{0, 0, 4, 4};
    {
        QPainter painter(&target);
        EXPECT_EQ(IMAGE_Draw(nullptr, &image, &whole), 0);
        EXPECT_EQ(IMAGE_Draw(&painter, nullptr, &whole), 0);
        EXPECT_EQ(IMAGE_Draw(&painter, &image, nullptr), 0);
        for (ImageRect empty : {ImageRect{0, 0, 0, 4}, ImageRect{0, 3, 4, 3}, ImageRect{4, 0, 0, 4},
                                ImageRect{INT_MIN, 0, INT_MAX, 4}}) {
            EXPECT_EQ(IMAGE_Draw(&painter, &image, &empty), 0);
        }
        Image invalid;
        EXPECT_FALSE(invalid.Create(0, 4, 24));
        EXPECT_EQ(IMAGE_Draw(&painter, &invalid, &whole), 0);
        Image grey;
        MakePatternPicture(grey, 4, 4, 8);
        EXPECT_EQ(IMAGE_Draw(&painter, &grey, &whole), 0);
    }
    EXPECT_EQ(CountWrong(target, ImageRect{0, 0, 0, 0}, PatternColour), 0);
}

// A source part in storage rows, clamped in place: stored row 0 is the
// bottom display row.
TEST(DrawImageRect, SourceRowsCountFromTheBottomAndAreClamped) {
    Image image;
    MakePatternPicture(image, 4, 3, 24);
    QImage target = MakeTarget(4, 2);
    ImageRect src{-5, -7, 3, 2};  // stored rows 0, 1 = display rows 2, 1; columns 0..2
    const ImageRect dst{0, 0, 3, 2};
    {
        QPainter painter(&target);
        ASSERT_EQ(DrawImageRect(&painter, &image, &dst, &src), 1);
    }
    EXPECT_EQ(src.left, 0);
    EXPECT_EQ(src.top, 0);
    EXPECT_EQ(src.right, 3);
    EXPECT_EQ(src.bottom, 2);
    EXPECT_EQ(CountWrong(target, dst, [](int x, int y) { return PatternColour(x, y + 1); }), 0);

    ImageRect outside{10, 10, 20, 20};
    QPainter painter(&target);
    EXPECT_EQ(DrawImageRect(&painter, &image, &dst, &outside), 0);
}

TEST(DrawImageRect, PaletteAndThirtyTwoBitPictures) {
    Image grey;
    MakePatternPicture(grey, 3, 2, 8);  // grey palette: index i shows (i, i, i)
    Image wide;
    MakePatternPicture(wide, 3, 2, 32);
    for (Image* image : {&grey, &wide}) {
        QImage target = MakeTarget(3, 2);
        ImageRect src{0, 0, 3, 2};
        const ImageRect dst{0, 0, 3, 2};
        {
            QPainter painter(&target);
            ASSERT_EQ(DrawImageRect(&painter, image, &dst, &src), 1);
        }
        const bool palette = image->bitsPerPixel == 8;
        EXPECT_EQ(CountWrong(target, dst,
                             [palette](int x, int y) {
                                 const int v = PatternByte(x, y, 0);
                                 return palette ? qRgb(v, v, v) : PatternColour(x, y);
                             }),
                  0)
            << image->bitsPerPixel << " bits";
    }
}

}  // namespace
