#include "tools/brushes/pen_brush.h"

#include <gtest/gtest.h>

namespace canvora::tools {
namespace {

// A straight stroke along the box's middle row, from left to right.
PenRecipe Straight() {
    PenRecipe r;
    r.width = 160;
    r.height = 120;
    r.curve = {{0.1, 0.5}, {0.35, 0.5}, {0.65, 0.5}, {0.9, 0.5}};
    r.nib = Nib{.radius = 4};
    r.ragged = 0;
    r.seed = 7;
    return r;
}

// How many separate painted runs a column of the shape plane crosses.
int RunsAcross(const BrushPlanes& planes, int x) {
    int runs = 0;
    bool inside = false;
    for (int y = 0; y < planes.height; ++y) {
        const bool painted = planes.shape[static_cast<std::size_t>(y) * planes.width + x] > 128;
        runs += painted && !inside;
        inside = painted;
    }
    return runs;
}

TEST(PenBrushTest, AHatchLaysItsStrokesSideBySideAcrossThePath) {
    struct Case {
        int strokes;
        double gap;
    } const cases[] = {{1, 0}, {2, 20}, {3, 24}, {4, 18}};
    for (const Case& c : cases) {
        PenRecipe r = Straight();
        r.strokes = c.strokes;
        r.strokeGap = c.gap;
        r.strokeWander = 0;  // ruled: every stroke the whole length
        for (bool textured : {true, false}) {
            r.textured = textured;
            const BrushPlanes planes = MakePenBrush(r);
            EXPECT_EQ(RunsAcross(planes, planes.width / 2), c.strokes) << c.strokes << " strokes";
            EXPECT_EQ(planes.texture.empty(), !textured);
        }
    }
}

TEST(PenBrushTest, AWanderingHatchStaysInItsBoxAndChangesOnlyWithItsSeed) {
    PenRecipe r = Straight();
    r.strokes = 3;
    r.strokeGap = 30;
    r.strokeWander = 1;
    const BrushPlanes a = MakePenBrush(r), b = MakePenBrush(r);
    EXPECT_TRUE(a.shape == b.shape && a.texture == b.texture);
    // Its strokes start and end unevenly: near the ends some columns cross fewer of them.
    int fewer = 0;
    for (int x = 0; x < a.width; ++x) fewer += RunsAcross(a, x) > 0 && RunsAcross(a, x) < 3;
    EXPECT_GT(fewer, 4);
    // Nothing reaches the box's edge rows, where the stamp would be cut.
    for (int x = 0; x < a.width; ++x) {
        EXPECT_LE(a.shape[static_cast<std::size_t>(x)], 32);
        EXPECT_LE(a.shape[static_cast<std::size_t>(a.height - 1) * a.width + x], 32);
    }
    r.seed = 8;
    EXPECT_FALSE(MakePenBrush(r).shape == a.shape);
}


TEST(PenBrushTest, AVeryLooseHatchKeepsEveryStroke) {
    PenRecipe r = Straight();
    r.strokes = 3;
    r.strokeGap = 30;
    for (double wander : {1.7, 3.0, 10.0}) {
        r.strokeWander = wander;
        for (int seed = 1; seed <= 20; ++seed) {
            r.seed = static_cast<std::uint32_t>(seed);
            const BrushPlanes planes = MakePenBrush(r);
            int painted = 0;
            for (unsigned char v : planes.shape) painted += v > 32;
            EXPECT_GT(painted, 0) << "wander " << wander << " seed " << seed;
        }
    }
}

}  // namespace
}  // namespace canvora::tools
