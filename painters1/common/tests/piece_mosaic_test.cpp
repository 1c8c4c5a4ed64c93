// The mosaic painters' Divide: when a piece splits, what a piece's mean is,
// how Beskow's canvas is first cut and how deep it divides, and what the
// fill leaves of pieces that still vary at the deepest level.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/planes/image_plane.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "painters1/beskow/beskow_divide.h"
#include "painters1/common/piece_mosaic.h"

namespace canvora::painters1 {
namespace {

using imaging::testing::BusyByte;
using imaging::testing::PixelBytes;

// The flat variant gives every pixel the bytes 90, 130 and 170, so its variation is zero. The busy
// one takes each byte from BusyByte by position and channel.
std::unique_ptr<Image> Colour(int w, int h, bool busy) {
    return imaging::testing::NewPicture(w, h, 24, [busy](int x, int y, std::uint8_t* p) {
        for (int k = 0; k < 3; ++k) p[k] = busy ? BusyByte(x, y, k, 3) : static_cast<std::uint8_t>(90 + 40 * k);
    });
}

// The same level v at every pixel. It is stored in one byte, so v has to lie within 0 to 255.
std::unique_ptr<Image> Focus(int w, int h, int v) {
    return imaging::testing::NewPicture(w, h, 8, [v](int, int, std::uint8_t* p) { *p = static_cast<std::uint8_t>(v); });
}

// One span per line, from column 0 up to but not including w. The end is exclusive, which is why
// {3, 5, 5} serves below as a piece without pixels.
std::vector<PieceRow> Whole(int w, int h) {
    std::vector<PieceRow> rows;
    for (int y = 0; y < h; ++y) rows.push_back({y, 0, w});
    return rows;
}

TEST(PieceMosaic, APieceSplitsWhenInFocusOrTooVariedAndNeverWithoutPixels) {
    struct Case {
        const char* what;
        bool busy;
        int focus, deviation, minDivideAtFocus, level;
        bool empty, splits;
    };
    // Each row isolates one reason to split or not. The last one has busy pixels, no allowance and
    // the highest focus entry, so only the missing pixels can keep it whole.
    const Case cases[] = {
        {"flat, out of focus", false, 0, 200, 0, 1, false, false},
        {"busy beyond the allowance", true, 0, 0, 0, 1, false, true},
        {"busy within a wide allowance", true, 0, 1 << 20, 0, 1, false, false},
        {"flat, in focus asking for level 3", false, 250, 200, 255, 3, false, true},
        {"flat, in focus asking for less than the level", false, 250, 200, 60, 3, false, false},
        {"no pixels", true, 250, 0, 255, 1, true, false},
    };
    for (const Case& c : cases) {
        auto canvas = Colour(24, 16, c.busy);
        auto focus = Focus(24, 16, c.focus);
        PieceRule rule = ReadPieceRule(50, 50, {5, 10, 20}, 4);
        // The values read from the sliders are replaced, so the outcome depends on the case alone.
        rule.deviation = c.deviation;
        rule.minDivide.table.fill(0);
        // The table is indexed by focus level. The plane holds c.focus everywhere, so this is the
        // one entry that matters, and the others stay 0.
        rule.minDivide.table[c.focus] = static_cast<unsigned char>(c.minDivideAtFocus);
        const std::vector<PieceRow> rows = c.empty ? std::vector<PieceRow>{{3, 5, 5}} : Whole(24, 16);
        EXPECT_EQ(SplitsPiece(rows, engine::PlaneOf(canvas.get()), engine::PlaneOf(focus.get()), rule, c.level), c.splits)
            << c.what;
    }
}

TEST(PieceMosaic, TheMeanOfHalfALargeCanvasIsSummedWithoutWrapping) {
    // 10.6 million white pixels sum past 2^31 in each channel.
    const int w = 4096, h = 2600;
    // 4096 x 2600 is 10,649,600 pixels; times 255 that makes 2,715,648,000 per channel, above the
    // 2,147,483,647 a signed 32-bit sum can hold.
    auto canvas = imaging::testing::NewPicture(w, h, 24, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 255; });
    auto focus = Focus(w, h, 201);
    PieceMean mean;
    ASSERT_TRUE(MeanOfPiece(Whole(w, h), engine::PlaneOf(canvas.get()), engine::PlaneOf(focus.get()), &mean));
    EXPECT_EQ(mean.blue, 255);
    EXPECT_EQ(mean.red, 255);
    EXPECT_EQ(mean.focus, 201);
    // A piece without pixels has no count to divide by, so the call reports failure instead of
    // giving a mean.
    EXPECT_FALSE(MeanOfPiece(std::vector<PieceRow>{{0, 9, 9}}, engine::PlaneOf(canvas.get()),
                             engine::PlaneOf(focus.get()), &mean));
}

TEST(PieceMosaic, BeskowCutsTheCanvasAlongItsDiagonalAndDividesByItsSize) {
    struct Case {
        int w, h, levels;
        engine::TriangleCorner first[3], second[3];
    };
    // In both triangles the right-angled corner comes first, then the end of the shorter side,
    // then that of the longer; a square is ordered like a wide canvas. The levels have bounds: 4 x
    // 4 has half area 8, which one division brings to 2, yet 2 levels are expected, and 100000 x
    // 100000 would take 19 divisions but is held at 15.
    const Case cases[] = {
        // Half of 400 x 300 divides by 3 nine times while above 4.
        {400, 300, 9, {{399, 299}, {399, 0}, {0, 299}}, {{0, 0}, {0, 299}, {399, 0}}},
        {300, 400, 9, {{299, 399}, {0, 399}, {299, 0}}, {{0, 0}, {299, 0}, {0, 399}}},
        {4, 4, 2, {{3, 3}, {3, 0}, {0, 3}}, {{0, 0}, {0, 3}, {3, 0}}},
        {100000, 100000, 15, {{99999, 99999}, {99999, 0}, {0, 99999}}, {{0, 0}, {0, 99999}, {99999, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TriangleLevels(c.w, c.h), c.levels) << c.w << " x " << c.h;
        engine::TriangleSubdivision mosaic(2);
        ASSERT_TRUE(StartTriangles(mosaic, c.w, c.h));
        // Stops the test here if the count is wrong, because the loops below index both triangles.
        ASSERT_EQ(mosaic.Triangles().size(), 2u);
        for (int t = 0; t < 2; ++t)
            for (int i = 0; i < 3; ++i) {
                const engine::TriangleCorner want = t == 0 ? c.first[i] : c.second[i];
                EXPECT_EQ(mosaic.Triangles()[t].p[i].x, want.x) << c.w << " x " << c.h << " triangle " << t;
                EXPECT_EQ(mosaic.Triangles()[t].p[i].y, want.y) << c.w << " x " << c.h << " triangle " << t;
            }
    }
    // The cut needs room for two triangles, so a subdivision made for one is refused.
    engine::TriangleSubdivision tooSmall(1);
    EXPECT_FALSE(StartTriangles(tooSmall, 4, 4));
}

TEST(PieceMosaic, DeepestPiecesThatStillVaryKeepTheirPixelsAndTakeTheirMeanFocus) {
    // Nothing is allowed to vary: every piece splits down to the deepest
    // level and keeps the picture there; only the focus plane changes.
    auto canvas = Colour(40, 30, true);
    // The focus rises by 6 per column, up to 39 x 6 = 234, which still fits a byte. A piece
    // spanning several columns therefore has a mean that differs from most of its pixels.
    auto focus = imaging::testing::NewPicture(40, 30, 8, [](int x, int, std::uint8_t* p) { *p = static_cast<std::uint8_t>(x * 6); });
    const std::vector<std::uint8_t> before = PixelBytes(*canvas);
    PieceRule rule = ReadPieceRule(50, 50, {5, 10, 20}, 3);
    rule.deviation = 0;
    // With no focus entry asking for a split, only the variation of the colours drives the
    // division.
    rule.minDivide.table.fill(0);
    ASSERT_TRUE(DivideIntoTriangles(engine::PlaneOf(canvas.get()), engine::PlaneOf(focus.get()), rule));
    EXPECT_EQ(PixelBytes(*canvas), before);
    const std::vector<std::uint8_t> levels = PixelBytes(*focus);
    int changed = 0;
    // i % 40 is the column, so this counts the pixels whose focus is no longer the one they
    // started with. Some may keep it, where the mean equals their column's level, hence a bound of
    // half the picture, 600 pixels, and not all 1,200.
    for (int i = 0; i < 40 * 30; ++i) changed += levels[i] != (i % 40) * 6;
    EXPECT_GT(changed, 40 * 30 / 2) << "each piece's pixels take its mean focus";
}

TEST(PieceMosaic, AFlatPictureIsPaintedWithItsOwnColourWhenNothingVaries) {
    // Two triangles without variation: every pixel painted with the mean,
    // which the way through HCL and back may move by a step or two.
    auto canvas = Colour(40, 30, false);
    auto focus = Focus(40, 30, 255);
    PieceRule rule = ReadPieceRule(50, 0, {0, 0, 0}, 2);
    // Focus is 255 everywhere, so an entry left in the table could ask for a split. Cleared, it
    // leaves the two starting triangles whole.
    rule.minDivide.table.fill(0);
    ASSERT_TRUE(DivideIntoTriangles(engine::PlaneOf(canvas.get()), engine::PlaneOf(focus.get()), rule));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // Every pixel is checked, so a gap along the shared diagonal or at the border would
            // show if it held another colour. Three bytes make a pixel; the first and third
            // started as 90 and 170.
            const std::uint8_t* p = engine::PlaneOf(canvas.get()).Row(y) + 3 * x;
            ASSERT_NEAR(p[0], 90, 3) << x << ", " << y;
            ASSERT_NEAR(p[2], 170, 3) << x << ", " << y;
        }
}

}  // namespace
}  // namespace canvora::painters1
