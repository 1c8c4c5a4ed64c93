/*
 * Checks that triangles sharing edges cover each pixel once, and that the edge walk behind this
 * ends on its corners. Scan sorts a triangle into a left and a right chain, walks both together
 * and counts the pixels between them in a grid. Other tests look at the chains directly, for level
 * edges, slivers, steep and flat slopes, and coordinates that are huge or not numbers.
 */
#include "engine/raster/triangle_scan.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace canvora::engine {
namespace {

// Adds 1 to every pixel of grid (w x h) that the triangle's scan covers:
// rows first .. end - 1, columns left x .. right x - 1.
void Scan(const TriangleCorner (&corners)[3], int w, int h, std::vector<int>& grid) {
    const TriangleScan scan = SortTriangle(corners);
    ChainWalk left(scan.left), right(scan.right);
    // Both chains start on firstRow, so the two walks must advance together to describe the same
    // row.
    for (int y = scan.firstRow; y < scan.endRow; ++y, left.NextRow(), right.NextRow()) {
        for (int x = left.X(); x < right.X(); ++x) {
            // Checked before the write, since an outside pixel would index past the grid. A
            // failure leaves only Scan, not the calling test.
            ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << "pixel " << x << ", " << y << " outside";
            ++grid[std::size_t(y) * w + x];
        }
    }
}

struct Tiling {
    const char* name;
    int w, h;
    std::vector<std::array<TriangleCorner, 3>> triangles;
};

// Triangles that tile a w x h rectangle: every pixel lies in exactly one.
std::vector<std::array<TriangleCorner, 3>> Fan(int w, int h, float px, float py) {
    // Each triangle joins p to one side of the rectangle. Corner order does not matter, as
    // SortTriangle reorders them.
    const TriangleCorner p{px, py}, a{0, 0}, b{float(w), 0}, c{float(w), float(h)}, d{0, float(h)};
    return {{p, a, b}, {p, b, c}, {p, c, d}, {p, d, a}};
}

TEST(SortTriangle, TrianglesThatTileARectangleScanEachPixelOnce) {
    // Fractional corners truncate alike in each triangle that uses them, so shared edges stay
    // shared. In the last fan (9, 0.4) becomes (9, 0), which leaves the top triangle without rows.
    // For the corner (8, 3), the side test gives 8 * 10 - 10 * 3 = 50, so it joins the right chain
    // though 8 is less than 10.
    const Tiling tilings[] = {
        {"a square cut along one diagonal", 12, 12, {{{{0, 0}, {12, 0}, {12, 12}}}, {{{0, 0}, {12, 12}, {0, 12}}}}},
        {"a wide rectangle cut along the other", 30, 7, {{{{30, 0}, {0, 7}, {0, 0}}}, {{{30, 0}, {30, 7}, {0, 7}}}}},
        {"a tall rectangle in four around a corner inside", 9, 40,
         {{{{0, 0}, {9, 0}, {3.7f, 25.2f}}}, {{{9, 0}, {9, 40}, {3.7f, 25.2f}}},
          {{{0, 0}, {3.7f, 25.2f}, {0, 40}}}, {{{0, 40}, {3.7f, 25.2f}, {9, 40}}}}},
        // The middle corner lies right of the long edge but left of the last corner.
        {"a corner right of the long edge", 10, 10,
         {{{{0, 0}, {10, 0}, {8, 3}}}, {{{10, 0}, {10, 10}, {8, 3}}}, {{{0, 0}, {8, 3}, {10, 10}}},
          {{{0, 0}, {10, 10}, {0, 10}}}}},
        {"a fan around a point off centre", 23, 17, Fan(23, 17, 5.5f, 12.9f)},
        {"a fan around a point on a row of two corners", 16, 16, Fan(16, 16, 9, 0.4f)},
    };
    for (const Tiling& t : tilings) {
        std::vector<int> grid(std::size_t(t.w) * t.h, 0);
        for (const auto& tri : t.triangles) {
            const TriangleCorner corners[3] = {tri[0], tri[1], tri[2]};
            Scan(corners, t.w, t.h, grid);
        }
        // Checked only after the whole tiling is drawn: 0 would be a gap, 2 an overlap.
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x)
                ASSERT_EQ(grid[std::size_t(y) * t.w + x], 1) << t.name << ": pixel " << x << ", " << y;
    }
}

TEST(SortTriangle, ChainsStartAndEndAtTheCornersOfTheirRows) {
    const TriangleCorner levelTop[3] = {{2, 9}, {8, 1}, {-3, 9}};  // the last two share a row
    const TriangleScan a = SortTriangle(levelTop);
    EXPECT_EQ(a.firstRow, 1);
    EXPECT_EQ(a.endRow, 9);
    EXPECT_EQ(a.left.points[a.left.count - 1].x, -3) << "the smaller x ends the left chain";
    EXPECT_EQ(a.right.points[a.right.count - 1].x, 2);

    // After truncation the first two corners are (7, 4) and (1, 4); the one listed second has the
    // smaller x and starts the left chain.
    const TriangleCorner levelBottom[3] = {{7.9f, 4}, {1, 4}, {5, 11}};
    const TriangleScan b = SortTriangle(levelBottom);
    EXPECT_EQ(b.left.points[0].x, 1);
    EXPECT_EQ(b.right.points[0].x, 7) << "corners are truncated";

    // The middle corner lies on the long edge, so the side test gives 0 and it goes to the right
    // chain; both chains still stay at x = 4.
    const TriangleCorner sliver[3] = {{4, 0}, {4, 5}, {4, 10}};
    const TriangleScan c = SortTriangle(sliver);
    ChainWalk left(c.left), right(c.right);
    for (int y = c.firstRow; y < c.endRow; ++y, left.NextRow(), right.NextRow())
        EXPECT_EQ(left.X(), right.X()) << "a sliver holds no pixel, row " << y;
}

TEST(ChainWalk, ASegmentLandsOnItsEndCornerWhateverItsSlope) {
    const ScanPoint ends[] = {{0, 0}, {3, 7}, {-3, 7}, {25, 4}, {-25, 4}, {0, 9}, {1, 1}, {100000, 1}};
    for (const ScanPoint& end : ends) {
        ChainWalk walk(ScanChain{2, {{0, 0}, end, {}}});
        // For (25, 4) the error starts at 2 and x goes 0, 6, 12, 19, 25. The end (0, 0) is a level
        // segment, passed over at construction, so the loop does not run.
        for (int row = 0; row < end.y; ++row) {
            EXPECT_GE(walk.Error(), 0);
            walk.NextRow();
        }
        EXPECT_EQ(walk.X(), end.x) << "to " << end.x << ", " << end.y;
        walk.NextRow();
        EXPECT_EQ(walk.X(), end.x) << "past the end x stays";
    }
}

TEST(SortTriangle, CornersThatAreNotNumbersOrHugeAreHeld) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The corners are held to (0, 3), (2^29, -2^29) and (-2^29, 2^29). The products in the side
    // test reach about 2^59, which is why it needs 64 bits.
    const TriangleCorner wild[3] = {{nan, 3}, {1e30f, -1e30f}, {-1e30f, 1e30f}};
    const TriangleScan scan = SortTriangle(wild);
    EXPECT_EQ(scan.firstRow, -(1 << 29));
    EXPECT_EQ(scan.endRow, 1 << 29);
    ChainWalk left(scan.left);
    for (int i = 0; i < 1000; ++i) left.NextRow();  // a step of 2^30 columns per row is one addition
    EXPECT_LE(std::abs(left.X()), 1 << 29);
}

}  // namespace
}  // namespace canvora::engine
