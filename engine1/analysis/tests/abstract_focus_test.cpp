/*
 * Paints small synthetic canvases and runs the thumbnail analysis on them, from construction
 * through MakeFocus to the point search and the copy back to canvas size. Most expectations use
 * canvas coordinates although the analysis works on a thumbnail, so they also check the scaling
 * both ways. MakeFocus or Correct first puts known values into the thumbnail's focus, and User,
 * Smooth, Ellipse and SearchFocusPoint then work from these. The canvas-size focus plane is read
 * after CopyIntoRealFocus.
 */
#include "engine1/analysis/abstract_focus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <tuple>

#include "engine1/analysis/tests/user_spot.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "records/focus_spot.h"
#include "support/ka_failure.h"

namespace canvora::engine1 {
namespace {

using imaging::testing::ByteAt;
using imaging::testing::NewPicture;
using imaging::testing::PixelBytes;
using Painter = std::function<void(int x, int y, std::uint8_t* pixel)>;

Painter Flat(int v) {
    return [v](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v); };
}

// A red disc on grey, off the centre (stored rows).
constexpr int kDiscX = 260, kDiscY = 180, kDiscRadius = 50;
// Pixel bytes run blue, green, red, so a high third byte makes the disc red. Ground and disc
// differ in hue as well as in strength.
Painter RedDisc() {
    return [](int x, int y, std::uint8_t* p) {
        const bool disc = std::hypot(x - kDiscX, y - kDiscY) < kDiscRadius;
        p[0] = disc ? 30 : 128;
        p[1] = disc ? 30 : 128;
        p[2] = disc ? 220 : 128;
    };
}

// Owns both images, while AbstractFocus is handed plain pointers to them; declare the canvas first
// so that it outlives the analysis. The focus plane starts at 0.
struct Canvas {
    std::unique_ptr<Image> picture, focus;
    Canvas(int w, int h, const Painter& paint) : picture(NewPicture(w, h, 24, paint)), focus(NewPicture(w, h, 8, Flat(0))) {}
};

TEST(AbstractFocusTest, TheThumbnailKeepsTheAspectWithinTwoHundredAndAtLeastSixteen) {
    // The longer side becomes 200 and the other follows: 250 * 200 / 1000 = 50. For 1000 x 40 that
    // would be 8, which is raised to 16, and 40 x 40 shows that small canvases are enlarged.
    for (const auto& [w, h, tw, th] : std::vector<std::tuple<int, int, int, int>>{
             {1000, 250, 200, 50}, {1000, 40, 200, 16}, {250, 1000, 50, 200}, {300, 300, 200, 200}, {40, 40, 200, 200}}) {
        Canvas canvas(w, h, Flat(90));
        AbstractFocus focus(canvas.picture.get(), canvas.focus.get(), nullptr);
        EXPECT_EQ(focus.ThumbnailWidth(), tw) << w << "x" << h;
        EXPECT_EQ(focus.ThumbnailHeight(), th) << w << "x" << h;
    }
}

TEST(AbstractFocusTest, WithoutAnAnalysisPictureTheThumbnailIsMadeFromTheCanvas) {
    Canvas canvas(400, 300, RedDisc());
    AbstractFocus withoutOne(canvas.picture.get(), canvas.focus.get(), nullptr);
    // Passing the canvas as its own analysis picture must give the same thumbnail, byte for byte,
    // as passing none.
    AbstractFocus withCanvas(canvas.picture.get(), canvas.focus.get(), canvas.picture.get());
    EXPECT_EQ(PixelBytes(*withoutOne.Thumbnail()), PixelBytes(*withCanvas.Thumbnail()));
    // The thumbnail is 200 x 150, so the disc's centre falls on 130, 90. Channel 2 is red and
    // channel 0 blue.
    const int tx = kDiscX * withoutOne.ThumbnailWidth() / 400, ty = kDiscY * withoutOne.ThumbnailHeight() / 300;
    EXPECT_GT(ByteAt(*withoutOne.Thumbnail(), tx, ty, 2), 200) << "the red disc is there, not a flat grey";
    EXPECT_LT(ByteAt(*withoutOne.Thumbnail(), tx, ty, 0), 60);

    // A picture that is not 24-bit counts as none.
    auto grey8 = NewPicture(400, 300, 8, Flat(10));
    AbstractFocus withWrongOne(canvas.picture.get(), canvas.focus.get(), grey8.get());
    EXPECT_EQ(PixelBytes(*withWrongOne.Thumbnail()), PixelBytes(*withoutOne.Thumbnail()));
}

TEST(AbstractFocusTest, ARedDiscOnGreyIsFoundAsTheSubject) {
    Canvas canvas(400, 300, RedDisc());
    AbstractFocus focus(canvas.picture.get(), canvas.focus.get(), nullptr);
    ASSERT_EQ(focus.MakeFocus(0, 255), 1);
    FocusPoints points;
    ASSERT_EQ(focus.SearchFocusPoint(&points, 16, 32, 200, 50, 100, nullptr, 0), 1);
    ASSERT_GE(points.count, 1);
    // The point comes back in canvas pixels, so it is compared with the disc as painted and not
    // with its place in the thumbnail.
    EXPECT_LT(std::hypot(points.x[0] - kDiscX, points.y[0] - kDiscY), kDiscRadius) << points.x[0] << "," << points.y[0];
    ASSERT_EQ(focus.CopyIntoRealFocus(), 1);
    long inside = 0, insideCount = 0, outside = 0, outsideCount = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const double r = std::hypot(x - kDiscX, y - kDiscY);
            // The ring from radius 40 to 70 is left out of both means, since the edge is uncertain
            // after scaling down by two and up again.
            if (r < kDiscRadius - 10) inside += ByteAt(*canvas.focus, x, y), ++insideCount;
            if (r > kDiscRadius + 20) outside += ByteAt(*canvas.focus, x, y), ++outsideCount;
        }
    EXPECT_GT(inside / insideCount, 200);
    EXPECT_LT(outside / outsideCount, 40);
}

// Values that cannot be spread (an empty range) fail the analysis and leave
// nothing in focus, never the unspread region values (the background's 253
// would read as all in focus) nor what an earlier analysis left.
TEST(AbstractFocusTest, AnAnalysisThatCannotSpreadLeavesNothingInFocus) {
    Canvas canvas(400, 300, RedDisc());
    AbstractFocus focus(canvas.picture.get(), canvas.focus.get(), nullptr);
    // A successful run comes first so that the thumbnail holds real values; the zeros checked
    // below then show that the failing run cleared them.
    ASSERT_EQ(focus.MakeFocus(0, 255), 1);
    EXPECT_EQ(focus.MakeFocus(200, 100), 0);
    for (std::uint8_t v : PixelBytes(*focus.ThumbnailFocus())) ASSERT_EQ(v, 0);
}

TEST(AbstractFocusTest, AFlatPictureStaysBackground) {
    Canvas canvas(300, 200, Flat(77));
    AbstractFocus focus(canvas.picture.get(), canvas.focus.get(), nullptr);
    // One region covers the whole picture and touches its edge, so it is background and there is
    // nothing to spread. That counts as success, and the values stay at 253.
    ASSERT_EQ(focus.MakeFocus(0, 255), 1);
    for (std::uint8_t v : PixelBytes(*focus.ThumbnailFocus())) ASSERT_EQ(v, 253);
    EXPECT_LE(focus.PaletteCount(), AbstractFocus::kMaxColors);
    EXPECT_GE(focus.PaletteCount(), 150) << "the fixed ring of greys and hues";
    std::set<int> colours;
    for (int i = 0; i < focus.PaletteCount(); ++i) {
        // The three channels are packed into one number, so the insertion fails exactly when an
        // earlier entry has the same colour.
        const LowColor& e = focus.Palette()[i];
        EXPECT_TRUE(colours.insert(e.red << 16 | e.green << 8 | e.blue).second) << "entry " << i << " repeats";
        for (int j = 0; j < focus.PaletteCount(); ++j) {
            if (j != i) {
                // Different entries must stay at least 1 apart, or two colours would count as the
                // same when regions are compared.
                ASSERT_GE(focus.Distance(i, j), 1);
            }
        }
    }
}

TEST(AbstractFocusTest, UserFocusPointsLandWhereTheUserPutThem) {
    Canvas canvas(800, 500, RedDisc());
    AbstractFocus focus(canvas.picture.get(), canvas.focus.get(), nullptr);
    ASSERT_EQ(focus.MakeFocus(0, 255), 1);
    const FocusSpot spots[] = {UserSpot(120, 400, 160, 0.6), UserSpot(600, 90, 100, 1.0)};
    FocusPoints points;
    ASSERT_EQ(focus.SearchFocusPoint(&points, 16, 32, 200, 50, 100, spots, 2), 1);
    ASSERT_EQ(points.count, 2);
    // User points are returned in the order of their records, with their own centres and the full
    // level.
    EXPECT_EQ(std::tie(points.x[0], points.y[0], points.level[0]), std::make_tuple(120, 400, std::uint8_t{255}));
    EXPECT_EQ(std::tie(points.x[1], points.y[1], points.level[1]), std::make_tuple(600, 90, std::uint8_t{255}));

    ASSERT_EQ(focus.User(spots, 2, 255), 1);
    ASSERT_EQ(focus.CopyIntoRealFocus(), 1);
    for (const FocusSpot& s : spots) {
        const int here = ByteAt(*canvas.focus, s.centreX, s.centreY);
        EXPECT_GT(here, 100) << s.centreX << "," << s.centreY;
        // Both opposite places lie clear of the disc. For the second spot it is 199, 409, just
        // beyond the first ellipse: 79 along and 9 / 0.6 = 15 across give a distance of 80.4
        // against a half length of 80.
        EXPECT_LT(ByteAt(*canvas.focus, 799 - s.centreX, 499 - s.centreY), 60) << "not mirrored";
        EXPECT_LT(ByteAt(*canvas.focus, s.centreX, 499 - s.centreY), 60) << "not upside down";
        // The raise peaks at the centre: nothing within the ellipse's reach
        // but a few pixels of the thumbnail's rounding is higher.
        int best = -1, bestX = 0, bestY = 0;
        // The window stays inside the canvas for both spots and clear of the disc, so the highest
        // value found belongs to the ellipse.
        for (int y = s.centreY - 60; y <= s.centreY + 60; ++y)
            for (int x = s.centreX - 60; x <= s.centreX + 60; ++x)
                if (ByteAt(*canvas.focus, x, y) > best) best = ByteAt(*canvas.focus, x, y), bestX = x, bestY = y;
        // The canvas is four times the thumbnail's size, so 12 pixels allow three of the
        // thumbnail's.
        EXPECT_LT(std::hypot(bestX - s.centreX, bestY - s.centreY), 12) << bestX << "," << bestY;
    }
}

TEST(AbstractFocusTest, AOneCellGridScoresAWholeBrightThumbnail) {
    // 200 x 150 thumbnail pixels of 250 in one cell: the score 250 x 256 is
    // reached through a sum of 1.9e9 x 256, far past 32 bits.
    Canvas canvas(800, 600, Flat(60));
    AbstractFocus focus(canvas.picture.get(), canvas.focus.get(), nullptr);
    std::array<std::uint8_t, 256> bright;
    // A table with one value everywhere makes the whole thumbnail 250, whatever it held, so no
    // MakeFocus is needed here.
    bright.fill(250);
    focus.Correct(bright.data());
    for (int grid : {1, 2}) {
        FocusPoints points;
        ASSERT_EQ(focus.SearchFocusPoint(&points, 8, grid, 200, 50, 100, nullptr, 0), 1);
        ASSERT_EQ(points.count, 1) << "no inner cells: the strongest cell's point";
        // Works out as 50 * 205 / 55 + 50 = 236 in whole numbers.
        EXPECT_EQ(points.level[0], (250 - 200) * (255 - 50) / (255 - 200) + 50);
    }
    FocusPoints points;
    // A grid of 0, a 0 in the place before it and a missing result are each refused with 0.
    EXPECT_EQ(focus.SearchFocusPoint(&points, 8, 0, 200, 50, 100, nullptr, 0), 0);
    EXPECT_EQ(focus.SearchFocusPoint(&points, 0, 4, 200, 50, 100, nullptr, 0), 0);
    EXPECT_EQ(focus.SearchFocusPoint(nullptr, 8, 4, 200, 50, 100, nullptr, 0), 0);
}

TEST(AbstractFocusTest, SmoothBelowOneDoesNothingAndEllipseRaisesTheCentre) {
    Canvas canvas(400, 300, RedDisc());
    AbstractFocus focus(canvas.picture.get(), canvas.focus.get(), nullptr);
    ASSERT_EQ(focus.MakeFocus(0, 255), 1);
    const auto before = PixelBytes(*focus.ThumbnailFocus());
    focus.Smooth(0);
    EXPECT_EQ(PixelBytes(*focus.ThumbnailFocus()), before);
    focus.Smooth(4);
    EXPECT_NE(PixelBytes(*focus.ThumbnailFocus()), before);

    std::array<std::uint8_t, 256> flat{};
    flat.fill(128);
    std::array<std::uint8_t, 256> zero{};
    // Clears the thumbnail's focus first, so what is read afterwards comes from the ellipse alone.
    focus.Correct(zero.data());
    focus.Ellipse(flat.data(), 235);
    const int w = focus.ThumbnailWidth(), h = focus.ThumbnailHeight();
    // 235 * 128 / 255 is 117 once the fraction is dropped.
    EXPECT_EQ(ByteAt(*focus.ThumbnailFocus(), w / 2, h / 2), 235 * 128 / 255);
    EXPECT_EQ(ByteAt(*focus.ThumbnailFocus(), 0, 0), 0) << "outside the inscribed ellipse";
}

TEST(AbstractFocusTest, ACanvasThatIsNotAPictureIsRefused) {
    auto grey8 = NewPicture(100, 100, 8, Flat(0));
    try {
        AbstractFocus focus(grey8.get(), grey8.get(), nullptr);
        // Reached when the constructor returns without throwing, which would mean the wrong depth
        // had been accepted.
        FAIL() << "an 8-bit canvas";
    } catch (const support::KaFailure& failure) {
        EXPECT_EQ(failure.code, support::kBadParameters);
    }
}

}  // namespace
}  // namespace canvora::engine1
