// The quadtree tiles on small canvases: where rectangles split (focus,
// colour spread, neighbours, border, store capacity) and how a tile is laid.
#include "engine2/passes/quad_tiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/color/color_distance.h"
#include "engine/profile/profile_resource.h"
#include "engine/profile/section_reader.h"
#include "engine/random/random_seed.h"
#include "engine2/passes/quad_tile_keys.h"
#include "engine2/passes/tests/pass_fixture.h"
#include "engine2/passes/tile_texture.h"

namespace canvora::engine2 {
namespace {

using testing::CanvasRun;
using testing::Constant;

// A run whose analysis image is canvas A itself and whose focus map is the
// focus plane (an analysis at the canvas size).
struct TileRun : CanvasRun {
    engine::ColorDistance distance;
    QuadTileParams params;

    TileRun(int w, int h) : CanvasRun(w, h) {
        params.varianceCurve = Constant(255);
        params.divideCurve = Constant(0);
    }
    // Canvas A painted by paint(x, stored row) -> {r, g, b}.
    template <typename Colour>
    void Paint(Colour paint) {
        imaging::testing::PaintPixels(canvasA, [&](int x, int y, std::uint8_t* p) {
            const auto [r, g, b] = paint(x, y);
            p[0] = static_cast<std::uint8_t>(b), p[1] = static_cast<std::uint8_t>(g), p[2] = static_cast<std::uint8_t>(r);
        });
    }
    QuadTiles Tiles(std::size_t capacity) { return QuadTiles(&context, &canvasA, &focus, &distance, params, capacity); }
    QuadTiles Tiles() { return Tiles(QuadCapacity(canvasB)); }
};

// Subdivides level after level as the phase does; the level it stopped at.
int SubdivideAll(QuadTiles& tiles) {
    tiles.Start();
    int level = 1;
    while (level < tiles.Depth() && tiles.Subdivide(level)) ++level;
    return level;
}

// The rule as stated, record by record over the whole store.
int PlainNeighbour(const std::vector<QuadRecord>& records, int a, const QuadRecord& r) {
    if (a >= 9) return 1;
    for (const QuadRecord& n : records) {
        if (n.level <= 0 || n.level >= a) continue;
        const bool beside = (n.x1 == r.x0 || n.x0 == r.x1) && n.y0 <= r.y0 && n.y1 >= r.y1;
        const bool onTop = (n.y1 == r.y0 || n.y0 == r.y1) && n.x0 <= r.x0 && n.x1 >= r.x1;
        if (beside || onTop) return 0;
    }
    return 1;
}

TEST(QuadTiles, DepthCountsHalvingsHeldToFiveToFifteen) {
    struct Case {
        int w, h, depth;
    };
    for (const Case c : {Case{32, 32, 5}, Case{4, 4, 5}, Case{2560, 1600, 9}, Case{4096, 4096, 11},
                         Case{INT_MAX, INT_MAX, 15}, Case{INT_MAX, 8, 5}})
        EXPECT_EQ(QuadDepth(c.w, c.h), c.depth) << c.w << " x " << c.h;
}

TEST(QuadTiles, TheStoreHoldsWhatCanvasBsPixelMemoryWould) {
    Image b;
    imaging::testing::CreatePicture(b, 32, 32, 24);  // 96 bytes a row
    EXPECT_EQ(QuadCapacity(b), 96u * 32 / 20 - 1);
    imaging::testing::CreatePicture(b, 33, 3, 24);  // rows padded to 100 bytes
    EXPECT_EQ(QuadCapacity(b), 14u);
    EXPECT_EQ(QuadCapacity(Image()), 0u);
}

TEST(QuadTiles, AFlatPictureIsFourBevelledTiles) {
    TileRun run(32, 32);
    run.Paint([](int, int) { return std::array<int, 3>{120, 90, 60}; });
    run.params.variance = 100000;
    run.params.bevelWidth = 3;
    run.params.edge = 60;
    QuadTiles tiles = run.Tiles();
    EXPECT_EQ(SubdivideAll(tiles), 1);
    ASSERT_EQ(tiles.Records().size(), 4u);
    const TileTexture none(run.context, 1, 2);
    for (std::size_t i = 0; i < 4; ++i) tiles.PaintDabs(i, 2, none);
    // Quadrant (0, 0, 16, 16): dark along its right column and bottom rows,
    // light along its left column and top rows, the face between.
    const auto red = [&](int x, int y) { return run.canvasA.GetRow(y, x)[2]; };
    EXPECT_EQ(red(8, 8), 120) << "the face keeps the mean colour";
    EXPECT_GT(red(0, 8), 120) << "left edge light";
    EXPECT_GT(red(8, 15), 120) << "top edge light";
    EXPECT_LT(red(15, 8), 120) << "right edge dark";
    EXPECT_LT(red(8, 0), 120) << "bottom edge dark";
    EXPECT_GT(red(16, 8), 120) << "the next tile starts with its own light edge";
}

TEST(QuadTiles, AFullStoreStopsSplittingWhereCanvasBsMemoryWould) {
    TileRun run(32, 32);
    run.params.divideCurve = Constant(255);  // the focus asks for the deepest level everywhere
    const std::vector<std::uint8_t> before(run.canvasB.GetRow(0), run.canvasB.GetRow(0) + 96 * 32);
    QuadTiles tiles = run.Tiles();
    const int stopped = SubdivideAll(tiles);
    // 4 + 16 + 64 records, then level 3's 4 x 4 rectangles split until the
    // 152nd record: 17 whole families, the 18th rectangle split without children.
    EXPECT_EQ(stopped, 3);
    const auto& records = tiles.Records();
    ASSERT_EQ(records.size(), 152u);
    int split = 0, deepest = 0;
    for (const QuadRecord& r : records) split += r.level == 0, deepest += r.level == 4;
    EXPECT_EQ(split, 4 + 16 + 18);
    EXPECT_EQ(deepest, 68);
    EXPECT_EQ(std::vector<std::uint8_t>(run.canvasB.GetRow(0), run.canvasB.GetRow(0) + 96 * 32), before)
        << "the records are not kept in canvas B's pixels";

    QuadTiles roomy = run.Tiles(1000);
    SubdivideAll(roomy);
    EXPECT_EQ(roomy.Records().size(), 4u + 16 + 64 + 256);
}

TEST(QuadTiles, TheColourAllowanceDoesNotWrapOnLargeValues) {
    // 255 x 16449 x 1024 pixels passes 2^32 by 195,584: wrapped, the
    // allowance of a 32 x 32 quadrant would be 1,955, which this busy picture exceeds.
    TileRun run(64, 64);
    run.params.variance = 16449;
    QuadTiles tiles = run.Tiles();
    tiles.Start();
    EXPECT_EQ(tiles.Subdivide(1), 0);
    run.params.variance = 1;
    QuadTiles tight = run.Tiles();
    tight.Start();
    EXPECT_EQ(tight.Subdivide(1), 1) << "a small allowance splits the same picture";
}

TEST(QuadTiles, APictureWithOneEdgeSplitsOnlyAlongIt) {
    TileRun run(64, 64);
    run.Paint([](int x, int) { return x < 12 ? std::array<int, 3>{30, 40, 200} : std::array<int, 3>{230, 200, 40}; });
    run.params.variance = 1;
    QuadTiles tiles = run.Tiles();
    EXPECT_EQ(SubdivideAll(tiles), 3) << "then the coarser tile beside the edge holds it";
    for (const QuadRecord& r : tiles.Records())
        if (r.level == 0) {
            EXPECT_TRUE(r.x0 < 12 && r.x1 > 12) << r.x0 << ".." << r.x1 << " split off the edge";
        }
}

TEST(QuadTiles, NeighboursAreFoundAsTheRuleReadsOverTheWholeStore) {
    TileRun run(96, 64);
    run.Paint([](int x, int y) { return std::array<int, 3>{(x * 7) % 256, (y * y) % 256, ((x / 9) * 60) % 256}; });
    // Focus deep on the left, colour spread elsewhere: tiles of many levels side by side.
    imaging::testing::PaintPixels(run.focus, [](int x, int, std::uint8_t* p) { *p = x < 30 ? 255 : 0; });
    run.params.divideCurve[255] = 200;
    run.params.variance = 60;
    QuadTiles tiles = run.Tiles();
    SubdivideAll(tiles);
    const auto& records = tiles.Records();
    int blocked = 0;
    for (const QuadRecord& r : records) {
        if (r.level == 0) continue;
        for (int a = 1; a <= 9; ++a) {
            EXPECT_EQ(tiles.TestNeighbour(a, r), PlainNeighbour(records, a, r))
                << a << " at " << r.x0 << "," << r.y0 << ".." << r.x1 << "," << r.y1;
            blocked += !PlainNeighbour(records, a, r);
        }
    }
    EXPECT_GT(blocked, 0) << "the fixture has coarse neighbours";
}

TEST(QuadTiles, BorderTilesStopSplittingBelowTheMinimumBorderLevel) {
    TileRun run(512, 512);  // depth 8, minimum border level 4
    run.params.divideCurve = Constant(255);
    QuadTiles tiles = run.Tiles();
    SubdivideAll(tiles);
    for (const QuadRecord& r : tiles.Records()) {
        const bool border = r.x0 == 0 || r.y0 == 0 || r.x1 == 512 || r.y1 == 512;
        if (border) {
            EXPECT_LE(r.level, 5) << "a border tile deeper than the minimum border level + 1";
        }
    }
}

TEST(QuadTiles, ADeepTileThatStillVariesKeepsThePictureButTakesItsMeanFocus) {
    TileRun run(32, 32);
    run.params.variance = 1;
    imaging::testing::PaintPixels(run.focus, [](int x, int, std::uint8_t* p) { *p = x < 8 ? 100 : 200; });
    QuadTiles tiles = run.Tiles();
    tiles.Start();  // the four quadrants are level 1; 1 is the deepest level made
    const std::vector<std::uint8_t> before(run.canvasA.GetRow(0), run.canvasA.GetRow(0) + 96 * 32);
    const TileTexture none(run.context, 1, 2);
    tiles.PaintDabs(0, 1, none);
    EXPECT_EQ(std::vector<std::uint8_t>(run.canvasA.GetRow(0), run.canvasA.GetRow(0) + 96 * 32), before);
    EXPECT_EQ(run.focus.GetRow(3, 2)[0], 150);
    EXPECT_EQ(run.focus.GetRow(3, 12)[0], 150);
    EXPECT_EQ(run.focus.GetRow(3, 20)[0], 200) << "outside the tile";
}

TEST(QuadTiles, HostileProfileValuesAreHeldBeforeTheySizeAnything) {
    const std::string text =
        "[Detail]\r\nVariance=-5\r\nEdge=1e30\r\nEdgeScale=nan\r\nRandL=1e999\r\nRandC=-1e999\r\n"
        "Divide V1=1e300\r\nDivide V2=nan\r\nDivide V3=-7\r\nDivide V4=9\r\n";
    const engine::ProfileResource profile(
        std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    const auto touch = engine::ReadSection(&profile, kQuadTouchKeys, 50);
    const auto color = engine::ReadSection(&profile, kQuadColorKeys, 50);
    const QuadTileParams p = QuadTileParamsOf(touch, color, INT_MAX, 500, 200, 100);
    EXPECT_EQ(p.variance, 0);
    EXPECT_EQ(p.edge, 255);
    EXPECT_EQ(p.randL, 255);
    EXPECT_EQ(p.randC, 0);
    EXPECT_EQ(p.strength, 256);
    EXPECT_LE(p.bevelWidth, 25) << "at most a quarter of the smaller side";
    QuadTouchKeys widest = touch;
    widest.edgeScale = 0.1;
    EXPECT_EQ(QuadTileParamsOf(widest, color, INT_MAX, 50, 200, 100).bevelWidth, 25);
    EXPECT_EQ(QuadTileParamsOf(touch, color, -5, -5, 200, 100).strength, 0);
}

}  // namespace
}  // namespace canvora::engine2
