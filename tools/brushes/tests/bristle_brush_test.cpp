/*
 * Judges bristle strokes by their painted pixels alone: shape values serve as weights for
 * measuring the direction of the mass, the bow of its middle against its ends, and the paint left
 * on the box's border. The strokes share one small recipe with a fixed seed, three times as long
 * as broad so that the long axis is distinct, and differ only in angle, bend and orientation.
 */
#include "tools/brushes/bristle_brush.h"

#include <gtest/gtest.h>

#include <cmath>

namespace canvora::tools {
namespace {

constexpr double kPi = 3.14159265358979;

BristleRecipe Small(double angle, double bend, bool upright = false) {
    return {.length = 120, .breadth = 40, .upright = upright, .angle = angle, .bend = bend, .hairPitch = 3, .seed = 7};
}

// The direction of the painted mass's long axis, degrees in -90..90 (x along
// the columns, y along the rows).
double LongAxis(const BrushPlanes& p) {
    // First moments give the centre, second moments about it the axis of widest spread. The plane
    // must hold some paint, since the total weight is a divisor.
    double m = 0, mx = 0, my = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const double w = p.shape[static_cast<std::size_t>(y) * p.width + x];
            m += w, mx += w * x, my += w * y;
        }
    const double cx = mx / m, cy = my / m;
    double xx = 0, yy = 0, xy = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const double w = p.shape[static_cast<std::size_t>(y) * p.width + x];
            xx += w * (x - cx) * (x - cx), yy += w * (y - cy) * (y - cy), xy += w * (x - cx) * (y - cy);
        }
    // atan2 tells a tall mass from a wide one: with xy = 0 and yy above xx it gives a half turn,
    // halved to 90 degrees.
    return 0.5 * std::atan2(2 * xy, xx - yy) * 180 / kPi;
}

// An axis has no forward end, so angles count modulo 180: 89 and -89 are 2 apart, not 178.
double AngleApart(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 180.0);
    return std::min(d, 180 - d);
}

TEST(BristleBrushTest, TheStrokeRunsAtItsAngle) {
    struct Case {
        double angle;
        bool upright;
        double expected;
    } const cases[] = {{0, false, 0}, {0, true, 90}, {30, false, 30}, {-35, false, -35}, {105, false, 105}, {20, true, 110}};
    for (const Case& c : cases) {
        const BrushPlanes planes = MakeBristleBrush(Small(c.angle, 0, c.upright));
        // Checked first because LongAxis indexes the shape by width and height.
        ASSERT_EQ(planes.shape.size(), static_cast<std::size_t>(planes.width) * planes.height);
        ASSERT_EQ(planes.texture.size(), planes.shape.size());
        EXPECT_LT(AngleApart(LongAxis(planes), c.expected), 4) << "angle " << c.angle << " upright " << c.upright;
    }
}

TEST(BristleBrushTest, ABentStrokeSweepsToTheLeftOfItsWay) {
    // Along x, the left is up the rows: the middle of the stroke lies above its ends, or below for a negative bend.
    for (double bend : {0.12, -0.12}) {
        const BrushPlanes p = MakeBristleBrush(Small(0, bend));
        auto meanRow = [&](int from, int to) {
            double m = 0, my = 0;
            for (int y = 0; y < p.height; ++y)
                for (int x = from; x < to; ++x) {
                    const double w = p.shape[static_cast<std::size_t>(y) * p.width + x];
                    m += w, my += w * y;
                }
            return my / m;
        };
        const double middle = meanRow(p.width * 2 / 5, p.width * 3 / 5);
        // The ends are sampled at 20 to 30 and 70 to 80 percent of the width, leaving out the
        // outermost fifths.
        const double ends = (meanRow(p.width / 5, p.width * 3 / 10) + meanRow(p.width * 7 / 10, p.width * 4 / 5)) / 2;
        // A positive bend must put the middle's mean row index more than 4 above that of the ends,
        // a negative one as far below.
        EXPECT_GT((middle - ends) * (bend > 0 ? 1 : -1), 4) << "bend " << bend;
    }
}

TEST(BristleBrushTest, TheBoxHoldsTheWholeTurnedStroke) {
    // No paint on the box's border: a turned stroke is never cut off.
    for (double angle : {15.0, 45.0, 80.0, -60.0}) {
        const BrushPlanes p = MakeBristleBrush(Small(angle, 0.1));
        int edge = 0;
        for (int x = 0; x < p.width; ++x) edge = std::max({edge, int(p.shape[x]), int(p.shape[(p.height - 1) * std::size_t(p.width) + x])});
        for (int y = 0; y < p.height; ++y)
            edge = std::max({edge, int(p.shape[y * std::size_t(p.width)]), int(p.shape[y * std::size_t(p.width) + p.width - 1])});
        EXPECT_LT(edge, 16) << "angle " << angle;
    }
}

}  // namespace
}  // namespace canvora::tools
