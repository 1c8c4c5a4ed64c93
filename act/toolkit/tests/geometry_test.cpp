/*
 * Checks the plane geometry, rectangle fitting, integer helpers, angle table and logistic curve
 * against results worked out by hand. Most cases sit where the formulas have no ordinary answer:
 * points that coincide, parallel lines, empty rectangles, NaN, and coordinates at the ends of the
 * int range. Each such case has a fixed result that callers can rely on, such as -1, 0 or an
 * untouched argument. The table and the curve are objects queried after being set up, while the
 * rest are plain functions, some of which write through their arguments.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <tuple>

#include "act/toolkit/angle_table.h"
#include "act/toolkit/int_helpers.h"
#include "act/toolkit/logistic_curve.h"
#include "act/toolkit/plane_geometry.h"
#include "act/toolkit/rect_fit.h"

using namespace canvora::act;

TEST(PlaneGeometry, Distances) {
    EXPECT_DOUBLE_EQ(PointSegmentDistance(5, 3, 0, 0, 10, 0), 3.0);
    EXPECT_DOUBLE_EQ(PointSegmentDistance(13, 4, 0, 0, 10, 0), 5.0);  // past the end: to the end point
    EXPECT_DOUBLE_EQ(PointSegmentDistance(3, 4, 0, 0, 0, 0), 5.0);    // a point segment

    EXPECT_EQ(PointLineDistance(5, 3, 0, 0, 10, 0), 3);
    EXPECT_EQ(PointLineDistance(13, 4, 0, 0, 10, 0), 4);  // the line, not the segment
    EXPECT_EQ(PointLineDistance(0, 10, 0, 0, 10, 10), 7);  // 7.07 truncated
    // Two equal points give no line; -1 cannot be mistaken for a distance.
    EXPECT_EQ(PointLineDistance(3, 3, 1, 1, 1, 1), -1);
    // Products of large coordinates once overflowed 32 bits.
    EXPECT_EQ(PointLineDistance(0, 100000, -100000, 0, 100000, 0), 100000);
    EXPECT_EQ(PointLineDistance(0, INT_MAX, INT_MIN, 0, INT_MAX, 0), INT_MAX);
    // The point is one corner of a square and the line its diagonal, so the distance is the side
    // over the root of 2, about 3037000499. That is more than an int holds, so the result has to
    // be 64 bits wide.
    EXPECT_EQ(PointLineDistance(INT_MAX, INT_MIN, INT_MIN, INT_MIN, INT_MAX, INT_MAX),
              static_cast<std::int64_t>(std::floor((double(INT_MAX) - INT_MIN) / std::sqrt(2.0))));
}

TEST(PlaneGeometry, IntersectionsProjectionsAndAngles) {
    double x = -1, y = -1, t = -1, u = -1;
    ASSERT_EQ(IntersectLinesParams(0, 0, 10, 10, 0, 10, 10, 0, x, y, t, u), 1);
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 5);
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_DOUBLE_EQ(u, 0.5);
    // The crossing lies beyond the first pair of points, at t = 6 / 4 = 1.5, and still counts as a
    // hit: these are whole lines. A caller that wants segments must check that t and u lie in
    // 0..1.
    ASSERT_EQ(IntersectLinesParams(0, 0, 4, 0, 6, -2, 6, 2, x, y, t, u), 1);
    EXPECT_DOUBLE_EQ(x, 6);
    EXPECT_DOUBLE_EQ(t, 1.5);
    EXPECT_DOUBLE_EQ(u, 0.5);
    x = y = -7;
    EXPECT_EQ(IntersectLines(0, 0, 1, 1, 0, 1, 1, 2, x, y), 0);  // parallel: nothing written
    EXPECT_EQ(x, -7);
    // A vertical line has no slope, so this case fails for any method that divides by the x
    // difference.
    ASSERT_EQ(IntersectLines(0, 0, 0, 1, -3, 2, 3, 2, x, y), 1);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 2);

    EXPECT_DOUBLE_EQ(ProjectionParameter(5, 9, 0, 0, 10, 0), 0.5);
    // The parameter is not limited to 0..1: a foot before the start gives a negative value.
    EXPECT_DOUBLE_EQ(ProjectionParameter(-5, 9, 0, 0, 10, 0), -0.5);
    EXPECT_EQ(ProjectionParameter(5, 9, 3, 3, 3, 3), 0.0);

    // The middle point is the corner of the angle, and the first and last points end its arms.
    EXPECT_NEAR(AngleCosine(1, 0, 0, 0, 0, 1), 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(AngleCosine(1, 0, 0, 0, 5, 0), 1.0);
    EXPECT_DOUBLE_EQ(AngleCosine(1, 0, 0, 0, -5, 0), -1.0);
    // An arm of length 0 gives -1, the same value as opposite arms, so the result alone cannot
    // tell them apart.
    EXPECT_EQ(AngleCosine(0, 0, 0, 0, 5, 0), -1.0);
}

TEST(RectFit, AspectInsideAndCover) {
    struct Case {
        ImageRect rect;
        int w, h;
        ImageRect inside, cover;
    };
    // In the first case 2:1 inside 100 x 100 is 100 x 50, centred at 25..75; covering takes 200 x
    // 100, so x runs from -50 to 150. In the last case the inside width would be 0.001 and is
    // raised to 1, and covering needs a height of 1000000.
    const Case cases[] = {
        {{0, 0, 100, 100}, 2, 1, {0, 25, 100, 75}, {-50, 0, 150, 100}},
        {{0, 0, 100, 100}, 1, 2, {25, 0, 75, 100}, {0, -50, 100, 150}},
        {{10, 20, 210, 120}, 2, 1, {10, 20, 210, 120}, {10, 20, 210, 120}},  // already that aspect
        {{0, 0, 1000, 1}, 1, 1000, {499, 0, 500, 1}, {0, -499999, 1000, 500001}},  // at least 1 wide
    };
    auto same = [](const ImageRect& a, const ImageRect& b) {
        return std::tie(a.left, a.top, a.right, a.bottom) == std::tie(b.left, b.top, b.right, b.bottom);
    };
    for (const Case& c : cases) {
        ImageRect r = c.rect;
        FitRectAspect(r, c.w, c.h);
        EXPECT_TRUE(same(r, c.inside)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        // Both fits change the rectangle in place, so each starts from a fresh copy.
        r = c.rect;
        FitRectCover(r, c.w, c.h);
        EXPECT_TRUE(same(r, c.cover)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    // Empty rectangles and aspects change nothing.
    for (auto [rect, w, h] : {std::tuple{ImageRect{0, 0, 0, 10}, 1, 1}, std::tuple{ImageRect{5, 5, 1, 9}, 1, 1},
                              std::tuple{ImageRect{0, 0, 10, 10}, 0, 1}, std::tuple{ImageRect{0, 0, 10, 10}, 3, -1}}) {
        ImageRect r = rect;
        FitRectAspect(r, w, h);
        EXPECT_TRUE(same(r, rect));
        FitRectCover(r, w, h);
        EXPECT_TRUE(same(r, rect));
    }
    // Sides at the ends of the int range are computed in 64 bits.
    ImageRect wide{INT_MIN / 2, 0, INT_MAX / 2, 2};
    // The width is exactly INT_MAX, so the height wanted is INT_MAX squared, which fits in 64 bits
    // but not in an int. The bottom edge stops at INT_MAX.
    FitRectCover(wide, 1, INT_MAX);
    EXPECT_EQ(wide.bottom, INT_MAX);
}

TEST(IntHelpers, RoundHalfUpAndShiftBy) {
    EXPECT_EQ(RoundHalfUp(2.5), 3);
    // Halves go towards plus infinity, not away from zero. Values too large for an int stop at its
    // limits, and NaN gives 0.
    EXPECT_EQ(RoundHalfUp(-2.5), -2);
    EXPECT_EQ(RoundHalfUp(-2.51), -3);
    EXPECT_EQ(RoundHalfUp(1e300), INT_MAX);
    EXPECT_EQ(RoundHalfUp(-1e300), INT_MIN);
    EXPECT_EQ(RoundHalfUp(std::nan("")), 0);

    EXPECT_EQ(ShiftBy(3, 4), 48);
    EXPECT_EQ(ShiftBy(48, -4), 3);
    // A negative count shifts right and keeps the sign, so shifting a negative number far enough
    // ends at -1, not 0.
    EXPECT_EQ(ShiftBy(-48, -4), -3);
    EXPECT_EQ(ShiftBy(-1, 31), INT_MIN);
    EXPECT_EQ(ShiftBy(0x40000000, 1), INT_MIN);  // wraps like a machine word
    EXPECT_EQ(ShiftBy(5, 32), 0);
    EXPECT_EQ(ShiftBy(5, INT_MAX), 0);
    EXPECT_EQ(ShiftBy(-5, -40), -1);
    // INT_MIN has no positive counterpart in an int, so the count cannot simply be negated to get
    // the right shift.
    EXPECT_EQ(ShiftBy(5, INT_MIN), 0);
}

TEST(AngleTable, CosinesSinesAndDirections) {
    const AngleTable table;
    EXPECT_EQ(table.Cos(0, 1000), 1000);
    EXPECT_EQ(table.Sin(0, 1000), 0);
    EXPECT_EQ(table.Sin(64, 1000), 999);  // sin(64 x 0.02454296875) just below 1, truncated
    EXPECT_EQ(table.Cos(128, 1000), -999);
    EXPECT_EQ(table.Cos(32, 1000), 707);
    // Any int names a direction, modulo 256.
    EXPECT_EQ(table.Cos(256 + 32, 1000), table.Cos(32, 1000));
    EXPECT_EQ(table.Sin(-64, 1000), table.Sin(192, 1000));
    // INT_MIN is a multiple of 256, so it names direction 0.
    EXPECT_EQ(table.Sin(INT_MIN, 1000), table.Sin(0, 1000));
    EXPECT_EQ(table.VectorAngle(1, 0), 0);
    // A full turn is 256 steps, so a quarter turn from x towards positive y is 64.
    EXPECT_EQ(table.VectorAngle(0, 1), 64);
    EXPECT_EQ(table.VectorAngle(-1, 0), 128);
    EXPECT_EQ(table.VectorAngle(0, -1), 192);
    EXPECT_EQ(table.VectorAngle(1, 1), 32);
}

TEST(LogisticCurve, RunsFromLowToHighAndInverts) {
    LogisticCurve up, down, back, line, flat;
    up.Set(10, 0.5, 0.0, 1.0);
    EXPECT_NEAR(up.Value(0.0), 0.0, 1e-12);
    EXPECT_NEAR(up.Value(1.0), 1.0, 1e-12);
    EXPECT_NEAR(up.Value(0.5), 0.5, 1e-12);
    EXPECT_LT(up.Value(0.25), 0.25);  // an S: flat at the ends, steep in the middle
    EXPECT_GT(up.Value(0.75), 0.75);

    // The same curve with its steepness negated is the inverse, so applying one after the other
    // gives x back.
    back.Set(-10, 0.5, 0.0, 1.0);
    for (double x : {0.1, 0.3, 0.5, 0.8}) EXPECT_NEAR(back.Value(up.Value(x)), x, 1e-9) << x;
    EXPECT_NEAR(back.Value(1.0), 1.0, 1e-9);
    EXPECT_EQ(back.Value(1.5), 1.0);  // beyond the curve's values: no inverse, past the centre
    EXPECT_EQ(back.Value(-0.5), 0.0);

    // A falling curve once collapsed onto its low value; it runs from low to high too.
    down.Set(10, 0.5, 1.0, 0.0);
    EXPECT_NEAR(down.Value(0.0), 1.0, 1e-12);
    EXPECT_NEAR(down.Value(1.0), 0.0, 1e-12);
    EXPECT_NEAR(down.Value(0.5), 0.5, 1e-12);

    // Steepness 0 gives the straight line from low to high: 0.2 + 0.5 x 0.4 = 0.4.
    line.Set(0, 0.5, 0.2, 0.6);
    EXPECT_DOUBLE_EQ(line.Value(0.5), 0.4);
    flat.Set(5, 0.5, 0.3, 0.3);
    EXPECT_EQ(flat.Value(0.9), 0.3);
}
