#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "act/toolkit/line_walker.h"

using namespace canvora::act;

namespace {

using Points = std::vector<std::pair<int, int>>;

// The pixels a walk visits after its start, with what each Step returned.
Points Walk(LineWalker& w, std::vector<int>* results = nullptr) {
    Points visited;
    for (std::int64_t i = 0; i < w.MajorLength(); ++i) {
        const int r = w.Step();
        if (results) results->push_back(r);
        visited.emplace_back(w.X(), w.Y());
    }
    return visited;
}

}  // namespace

TEST(LineWalker, WalksTheLinesPixels) {
    struct Case {
        int x1, y1, x2, y2;
        Points pixels;
    };
    const Case cases[] = {
        {0, 0, 5, 2, {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {0, 0, 3, 3, {{1, 1}, {2, 2}, {3, 3}}},  // a diagonal steps along y
        {5, 2, 0, 0, {{4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},  // not the reverse of the walk out
        {0, 0, 0, -3, {{0, -1}, {0, -2}, {0, -3}}},
        {2, 7, -2, 6, {{1, 6}, {0, 6}, {-1, 6}, {-2, 6}}},
        {-1, -1, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},
    };
    for (const Case& c : cases) {
        LineWalker w;
        EXPECT_EQ(w.Start(c.x1, c.y1, c.x2, c.y2), static_cast<std::int64_t>(c.pixels.size()));
        EXPECT_EQ(w.X(), c.x1);
        EXPECT_EQ(w.Y(), c.y1);
        std::vector<int> results;
        EXPECT_EQ(Walk(w, &results), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
        std::vector<int> expected(c.pixels.size(), 1);
        expected.back() = 0;
        EXPECT_EQ(results, expected);
    }
}

TEST(LineWalker, EveryStepMovesOneAlongTheMajorAxisAndEndsOnTheEndPoint) {
    for (int x2 = -9; x2 <= 9; ++x2)
        for (int y2 = -9; y2 <= 9; ++y2) {
            LineWalker w;
            const std::int64_t n = w.Start(0, 0, x2, y2);
            EXPECT_EQ(n, std::max(std::abs(x2), std::abs(y2)));
            int px = 0, py = 0;
            for (auto [x, y] : Walk(w)) {
                ASSERT_LE(std::abs(x - px), 1);
                ASSERT_LE(std::abs(y - py), 1);
                ASSERT_EQ(std::abs(x - px) + std::abs(y - py) > 0, true);
                px = x, py = y;
            }
            EXPECT_EQ(std::make_pair(w.X(), w.Y()), std::make_pair(x2, y2));
        }
}

TEST(LineWalker, APointHasNoSteps) {
    LineWalker w;
    EXPECT_EQ(w.Start(4, 4, 4, 4), 0);
    EXPECT_EQ(w.Step(), 0);
    EXPECT_EQ(std::make_pair(w.X(), w.Y()), std::make_pair(4, 4));
    // A finished walk stays on its end point.
    w.Start(0, 0, 2, 1);
    while (w.Step()) {
    }
    EXPECT_EQ(w.Step(), 0);
    EXPECT_EQ(std::make_pair(w.X(), w.Y()), std::make_pair(2, 1));
}

TEST(LineWalker, EndsFarApartDoNotOverflow) {
    LineWalker w;
    EXPECT_EQ(w.Start(INT_MIN, 0, INT_MAX, 1), std::int64_t{UINT_MAX});
    EXPECT_EQ(w.Start(0, INT_MAX, 0, INT_MIN), std::int64_t{UINT_MAX});
    w.Step();
    EXPECT_EQ(w.Y(), INT_MAX - 1);
}

TEST(ClipLine, ClipsAtEachEdge) {
    struct Case {
        int x1, y1, x2, y2;
        int visible;
        int cx1, cy1, cx2, cy2;
    };
    // Rectangle 0..20 x 0..20, edges included.
    const Case cases[] = {
        {-10, 5, 10, 5, 1, 0, 5, 10, 5},     // left
        {10, 5, 30, 5, 1, 10, 5, 20, 5},     // right
        {5, -10, 5, 10, 1, 5, 0, 5, 10},     // top
        {5, 10, 5, 40, 1, 5, 10, 5, 20},     // bottom
        {-10, -10, 30, 30, 1, 0, 0, 20, 20}, // through two corners
        {-10, 0, 10, 20, 1, 0, 10, 10, 20},  // in at the left, out at the bottom corner
        {30, 10, 10, -10, 1, 20, 0, 20, 0},  // touches the top right corner only
        {2, 3, 15, 17, 1, 2, 3, 15, 17},     // inside: unchanged
        {0, 0, 20, 20, 1, 0, 0, 20, 20},     // on the edges: inside
        {-10, 5, -1, 8, 0, 0, 0, 0, 0},      // left of it
        {25, -5, 40, 30, 0, 0, 0, 0, 0},     // right of it
        {-5, 30, 30, 25, 0, 0, 0, 0, 0},     // below it
        {-10, 9, 9, -10, 0, 0, 0, 0, 0},     // passes the top left corner outside
        {-10, 12, 12, -10, 1, 0, 2, 2, 0},   // cuts the top left corner
    };
    for (const Case& c : cases) {
        int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        ASSERT_EQ(ClipLine(x1, y1, x2, y2, 0, 0, 20, 20), c.visible) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        if (c.visible) {
            EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{c.cx1, c.cy1, c.cx2, c.cy2}))
                << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        }
    }
}

TEST(ClipLine, AnEmptyRectangleShowsNothing) {
    for (auto [left, top, right, bottom] : {std::tuple{0, 0, 0, 20}, std::tuple{0, 0, 20, 0}, std::tuple{5, 5, 4, 9},
                                            std::tuple{INT_MAX, 0, INT_MIN, 10}}) {
        int x1 = 1, y1 = 1, x2 = 3, y2 = 3;
        EXPECT_EQ(ClipLine(x1, y1, x2, y2, left, top, right, bottom), 0);
    }
}

// Coordinates at the ends of the int range once overflowed the
// interpolation's products; the clipped points still lie on the edges.
TEST(ClipLine, HugeCoordinatesClipExactly) {
    int x1 = INT_MIN, y1 = INT_MIN, x2 = INT_MAX, y2 = INT_MAX;
    ASSERT_EQ(ClipLine(x1, y1, x2, y2, -100, -100, 100, 100), 1);
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{-100, -100, 100, 100}));
    x1 = INT_MIN, y1 = 0, x2 = INT_MAX, y2 = 0;
    ASSERT_EQ(ClipLine(x1, y1, x2, y2, -5, -5, 5, 5), 1);
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{-5, 0, 5, 0}));
}

TEST(LineWalker, StartClippedWalksTheVisiblePart) {
    LineWalker w;
    EXPECT_EQ(w.StartClipped(-10, 5, 10, 5, 0, 0, 20, 20), 10);
    EXPECT_EQ(std::make_pair(w.X(), w.Y()), std::make_pair(0, 5));
    const Points walked = Walk(w);
    EXPECT_EQ(walked.back(), std::make_pair(10, 5));

    EXPECT_EQ(w.StartClipped(-10, 5, -1, 8, 0, 0, 20, 20), -1);
    EXPECT_EQ(w.MajorLength(), 0);
    EXPECT_EQ(w.Step(), 0);
    EXPECT_EQ(std::make_pair(w.X(), w.Y()), std::make_pair(-10, 5));  // both left: nothing moved

    // Moved onto the left edge before the clipping saw the line pass the corner.
    EXPECT_EQ(w.StartClipped(-10, 9, 9, -10, 0, 0, 20, 20), -1);
    EXPECT_EQ(std::make_pair(w.X(), w.Y()), std::make_pair(0, -1));
}
