/*
 * Builds 256-entry tables from control points and checks them as doubles, bytes and slopes. A
 * curve is made from a pointer to a count and two byte lists; evaluating it with a kind fills the
 * table, with 1 for straight segments and kSpline for a smooth cubic. The copying and slope calls
 * take the kind themselves. Since the count is read through its pointer at each evaluation, it
 * must outlive the curve. The other cases cover point lists that are too short, out of order or
 * shorter than their count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "act/toolkit/spline_curve.h"

using namespace canvora::act;

namespace {

// Owns the points and their count for the curves made from it. Coordinates are given as ints but
// stored as bytes, so they must lie in 0..255.
struct Points {
    std::vector<std::uint8_t> xs, ys;
    int count;
    explicit Points(std::vector<std::pair<int, int>> p) : count(static_cast<int>(p.size())) {
        for (auto [x, y] : p) {
            xs.push_back(static_cast<std::uint8_t>(x));
            ys.push_back(static_cast<std::uint8_t>(y));
        }
    }
    // The curve keeps the address of count, so this object must stay alive and in place while the
    // curve is used.
    SplineCurve Curve() const { return SplineCurve(&count, xs, ys); }
};

}  // namespace

TEST(SplineCurve, CubicSplinePassesThroughItsPoints) {
    const Points p({{0, 255}, {65, 226}, {170, 50}, {255, 0}});
    SplineCurve curve = p.Curve();
    double table[256];
    curve.CopyTable(table, SplineCurve::kSpline);
    EXPECT_NEAR(table[0], 255, 1e-9);
    EXPECT_NEAR(table[65], 226, 1e-9);
    EXPECT_NEAR(table[170], 50, 1e-9);
    EXPECT_NEAR(table[255], 0, 1e-9);
    // Smooth: no kink at the inner points (second differences stay small),
    // and it falls throughout, as its points do.
    for (int t = 1; t < 255; ++t) {
        // A second difference is how much the slope changes from one entry to the next; a corner
        // at 65 or 170 would show as a jump.
        EXPECT_LT(std::fabs(table[t + 1] - 2 * table[t] + table[t - 1]), 0.1) << t;
        EXPECT_LT(table[t + 1], table[t]) << t;
    }
    // Natural: straight at both ends.
    EXPECT_NEAR(table[2] - 2 * table[1] + table[0], 0.0, 1e-3);
    EXPECT_NEAR(table[255] - 2 * table[254] + table[253], 0.0, 1e-3);

    std::uint8_t bytes[256];
    curve.ToBytes(bytes, SplineCurve::kSpline);
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[255], 0);
}

TEST(SplineCurve, ASplineOfThreePointsOnALineIsTheLine) {
    const Points p({{0, 0}, {100, 100}, {255, 255}});
    SplineCurve curve = p.Curve();
    // Points on a line need no bending, so the cubic terms vanish and each entry equals its index.
    curve.Evaluate(SplineCurve::kSpline);
    for (int t = 0; t < 256; ++t) EXPECT_NEAR(curve.Table()[t], t, 1e-9);
}

TEST(SplineCurve, TwoPointsDrawTheStraightLineWhateverTheKind) {
    const Points p({{0, 10}, {255, 250}});
    for (int kind : {1, SplineCurve::kSpline}) {
        SplineCurve curve = p.Curve();
        curve.Evaluate(kind);
        for (int t = 0; t < 256; ++t) EXPECT_DOUBLE_EQ(curve.Table()[t], 10 + 240.0 * t / 255) << t;
    }
}

TEST(SplineCurve, StraightSegmentsLeaveEntriesOutsideThePoints) {
    const Points p({{10, 0}, {20, 100}});
    SplineCurve curve = p.Curve();
    curve.Evaluate(1);
    // Straight segments do not extend the end values outwards: entries before the first and after
    // the last point stay 0.
    for (int t = 0; t < 10; ++t) EXPECT_EQ(curve.Table()[t], 0.0);
    for (int t = 10; t <= 20; ++t) EXPECT_DOUBLE_EQ(curve.Table()[t], 10.0 * (t - 10));
    for (int t = 21; t < 256; ++t) EXPECT_EQ(curve.Table()[t], 0.0);

    // A decreasing segment is skipped; a vertical one writes its first y.
    const Points q({{0, 0}, {50, 200}, {40, 90}, {40, 30}, {255, 30}});
    SplineCurve second = q.Curve();
    second.Evaluate(1);
    // From the first segment: 200 x 25 / 50. Entry 50 was 200 as well, until the last segment
    // wrote 30 over everything from 40 on.
    EXPECT_DOUBLE_EQ(second.Table()[25], 100.0);
    EXPECT_DOUBLE_EQ(second.Table()[40], 30.0);  // the last segment from (40, 30) overwrites
    EXPECT_DOUBLE_EQ(second.Table()[50], 30.0);
}

TEST(SplineCurve, FewerThanTwoPointsWriteNothing) {
    double out[256];
    for (double& v : out) v = -7;
    for (int n : {0, 1, -3}) {
        const std::vector<std::uint8_t> xs{0, 255}, ys{5, 9};
        SplineCurve curve(&n, xs, ys);
        // The copy still happens with too few points: it delivers a table of zeros, whereas Slopes
        // leaves its output alone.
        curve.CopyTable(out, SplineCurve::kSpline);
        for (double v : out) ASSERT_EQ(v, 0.0);
        // Puts the marker back, as the copy has just overwritten it with zeros.
        for (double& v : out) v = -7;
        curve.Slopes(out, 1);
        for (double v : out) ASSERT_EQ(v, -7.0);
    }
    // A null count is taken as no points.
    SplineCurve none(nullptr, {}, {});
    none.Evaluate(SplineCurve::kSpline);
    for (double v : none.Table()) ASSERT_EQ(v, 0.0);
}

// A count larger than the points held (a hostile profile) once read past
// them; now only the held points count.
TEST(SplineCurve, ACountBeyondThePointsReadsOnlyThePoints) {
    const std::vector<std::uint8_t> xs{0, 255}, ys{0, 255};
    int count = 1000;
    SplineCurve curve(&count, xs, ys);
    curve.Evaluate(SplineCurve::kSpline);
    // The count of 1000 is cut to the two points held, which give the line y = x.
    EXPECT_DOUBLE_EQ(curve.Table()[128], 128.0);
    // The count is read at each evaluation: the caller may change it.
    const std::vector<std::uint8_t> xs3{0, 128, 255}, ys3{0, 255, 0};
    count = 2;
    SplineCurve three(&count, xs3, ys3);
    three.Evaluate(1);
    EXPECT_DOUBLE_EQ(three.Table()[255], 0.0);  // only the first segment
    count = 3;
    three.Evaluate(1);
    EXPECT_DOUBLE_EQ(three.Table()[255], 0.0);
    // Entry 255 is 0 with either count, so this entry shows that the third point is now used. It
    // lies 64 of 127 steps down from 255, which leaves 255 x 63 / 127, about 126.5.
    EXPECT_DOUBLE_EQ(three.Table()[192], 255.0 * 63 / 127);
}

TEST(SplineCurve, SlopeTables) {
    const Points flat({{0, 100}, {255, 100}});
    std::uint8_t bytes[256];
    std::uint16_t shorts[256];
    double angles[256];
    SplineCurve f = flat.Curve();
    f.SlopeBytes(bytes, 1);
    f.SlopeShorts(shorts, 1);
    for (int t = 0; t < 256; ++t) {
        // A level curve has angle 0, and the offset and scale used below put that in the middle:
        // 1.570795 x 81.4874 is 128, and 1.570795 x 6366.2031 is 10000. Falling slopes come out
        // below it, rising ones above.
        ASSERT_EQ(bytes[t], 128);
        ASSERT_EQ(shorts[t], 10000);
    }

    const Points rising({{0, 0}, {100, 100}, {110, 255}});
    SplineCurve r = rising.Curve();
    r.Slopes(angles, 1);
    EXPECT_DOUBLE_EQ(angles[50], std::atan(1.0));
    // With straight segments the slope is that of the whole segment: (255 - 100) / (110 - 100) =
    // 15.5.
    EXPECT_DOUBLE_EQ(angles[105], std::atan(15.5));
    r.SlopeBytes(bytes, 1);
    // A slope of 1 is 64 above the middle, so the byte is 192.
    EXPECT_EQ(bytes[50], static_cast<int>((std::atan(1.0) + 1.570795) * 81.4873996925124));
    r.SlopeShorts(shorts, 1);
    EXPECT_EQ(shorts[105], static_cast<int>((std::atan(15.5) + 1.570795) * 6366.203100977531));

    // The spline's slopes come from neighbouring entries, 0 at entry 0; the
    // byte and short forms first limit an overshooting spline to 0..255.
    const Points wave({{0, 0}, {40, 255}, {80, 0}, {255, 255}});
    SplineCurve w = wave.Curve();
    w.Evaluate(SplineCurve::kSpline);
    const auto table = w.Table();
    w.Slopes(angles, SplineCurve::kSpline);
    EXPECT_EQ(angles[0], 0.0);
    EXPECT_DOUBLE_EQ(angles[10], std::atan(table[10] - table[9]));
    w.SlopeBytes(bytes, SplineCurve::kSpline);
    bool overshoots = false;
    for (int t = 1; t < 256; ++t) {
        // Limiting comes before the subtraction. Two neighbours both above 255 become equal, so
        // the slope there is 0 and the byte 128, even though the unlimited spline is still moving.
        const double a = std::atan(std::clamp(table[t], 0.0, 255.0) - std::clamp(table[t - 1], 0.0, 255.0));
        ASSERT_EQ(bytes[t], std::clamp(static_cast<int>((a + 1.570795) * 81.4873996925124), 0, 255)) << t;
        overshoots |= table[t] < 0 || table[t] > 255;
    }
    EXPECT_TRUE(overshoots);  // the case really exercises the clamp
}
