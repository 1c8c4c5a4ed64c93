// Mirthe's Divide: how deep a canvas divides, the bevel's width, the order
// and limits of the quadrant split, and how a tile is bevelled.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/planes/image_plane.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "painters1/mirthe/mirthe_divide.h"

namespace canvora::painters1 {
namespace {

TEST(TileMosaic, LevelsAndBevelFollowTheCanvasAndItsResolution) {
    struct Case {
        int w, h, dpi, levels, bevel;
    };
    const Case cases[] = {
        {400, 300, 300, 7, 3},          // 500^0.3 x 300 x 0.002 = 3.9
        {4, 4, 72, 5, 1},               // halves once: held to 5 levels
        {1, 1000, 72, 5, 1},            // a side of 1 never halves
        {400, 300, 0, 7, 1},            // no resolution reads as 1 dpi
        {400, 300, 5000, 7, 5},         // and at most 400
        {100000, 100000, 400, 15, 10},  // 16 halvings held to 15
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TileLevels(c.w, c.h), c.levels) << c.w << " x " << c.h;
        EXPECT_EQ(BevelWidth(c.w, c.h, c.dpi), c.bevel) << c.w << " x " << c.h << " at " << c.dpi;
    }
    EXPECT_EQ(TileCapacity(1200, 400), 23999);  // a 400 x 400 canvas of 24 bits in 20-byte records
}

TEST(TileMosaic, ATileSplitsIntoItsQuadrantsInOrderOnlyWhenBothSidesExceedOne) {
    const auto always = [](const TileRect&) { return true; };
    TileSubdivision tiles(100);
    ASSERT_TRUE(tiles.Start(9, 6));
    ASSERT_TRUE(tiles.Subdivide(1, always));
    const auto t = tiles.Tiles();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0].level, 0);
    const TileRect want[] = {{2, 0, 0, 4, 3}, {2, 4, 0, 9, 3}, {2, 0, 3, 4, 6}, {2, 4, 3, 9, 6}};
    for (int i = 0; i < 4; ++i) {
        const TileRect& r = t[i + 1];
        EXPECT_EQ((std::vector<int>{r.level, r.x0, r.y0, r.x1, r.y1}),
                  (std::vector<int>{want[i].level, want[i].x0, want[i].y0, want[i].x1, want[i].y1}));
    }
    for (const auto& [w, h] : {std::pair{1, 10}, std::pair{10, 1}}) {
        TileSubdivision thin(100);
        ASSERT_TRUE(thin.Start(w, h));
        ASSERT_TRUE(thin.Subdivide(1, always));
        EXPECT_EQ(thin.Tiles().size(), 1u) << w << " x " << h;
    }
    // A store without room for all four quadrants ends the subdivision and
    // keeps the tile whole, so no part of the canvas goes unpainted.
    TileSubdivision full(4);
    ASSERT_TRUE(full.Start(9, 6));
    EXPECT_FALSE(full.Subdivide(1, always));
    ASSERT_EQ(full.Tiles().size(), 1u);
    EXPECT_EQ(full.Tiles()[0].level, 1);
}

TEST(TileMosaic, TheBevelIsLightLeftAndTopDarkRightAndBottomAndTheCornersWhereBothMeetKeepTheMain) {
    auto canvas = imaging::testing::NewPicture(8, 8, 24, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 9; });
    auto focus = imaging::testing::NewPicture(8, 8, 8, [](int, int, std::uint8_t* p) { *p = 0; });
    const std::uint8_t main[3] = {100, 100, 100}, light[3] = {200, 200, 200}, dark[3] = {30, 30, 30};
    const TileRect tile{3, 0, 0, 8, 8};
    const engine::ImagePlane c = engine::PlaneOf(canvas.get()), f = engine::PlaneOf(focus.get());
    PaintTile(tile, c, f, 2, main, light, dark, 77, false);
    struct Case {
        int x, y, value;  // y counts stored rows: row 7 is the top
    };
    for (const Case& k : {Case{0, 4, 200}, Case{4, 7, 200}, Case{7, 4, 30}, Case{4, 0, 30}, Case{4, 4, 100},
                          Case{0, 0, 100}, Case{7, 7, 100}, Case{1, 6, 200}, Case{6, 1, 30}})
        EXPECT_EQ(c.Row(k.y)[3 * k.x], k.value) << k.x << ", " << k.y;
    EXPECT_EQ(f.Row(3)[5], 77);

    // A tile kept as it is takes only its focus.
    PaintTile(tile, c, f, 2, light, light, light, 12, true);
    EXPECT_EQ(c.Row(4)[3 * 4], 100);
    EXPECT_EQ(f.Row(4)[4], 12);
}

}  // namespace
}  // namespace canvora::painters1
