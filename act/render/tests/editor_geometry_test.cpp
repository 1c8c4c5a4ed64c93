// An editor's geometry: out-codes against the view and drag directions.
#include <gtest/gtest.h>

#include <limits>

#include "act/render/editor_geometry.h"

namespace canvora::act {
namespace {

// The sides are bits that add up at corners: 1 left, 2 right, 4 above, 8 below, so (0, 99) gives 1
// + 8 = 9. Points exactly on an edge, such as (10, 20), count as inside.
TEST(EditorGeometry, ClipCodeNamesTheSidesAPointLiesBeyond) {
    const ViewRect rect{10, 20, 30, 40};
    struct Case {
        double x, y;
        int code;
    };
    const Case cases[] = {{20, 30, 0}, {10, 20, 0}, {30, 40, 0}, {9.5, 30, 1}, {31, 30, 2},
                          {20, 19, 4}, {20, 41, 8}, {0, 0, 5},   {99, 99, 10}, {0, 99, 9}};
    for (const Case& c : cases) EXPECT_EQ(ClipCode(c.x, c.y, rect), c.code) << c.x << ", " << c.y;
    // Not a number lies on no side.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ClipCode(nan, nan, rect), 0);
}

TEST(EditorGeometry, PointAngleKeepsItsTwoDecimalConstants) {
    struct Case {
        double dx, dy;
        double withY, against;
    };
    // The two angles of a case add up to 6.28, as 1.57 and 4.71 do. The tolerance of 1e-6 is tight
    // enough to tell 3.14 from pi. A dx of 0.0005 counts as upright, and with dy 0 it gives the
    // same angles as (0, -1).
    const Case cases[] = {
        {1, 0, 0, 6.28},         {0, 1, 1.57, 4.71},     {0, -1, 4.71, 1.57},  {0.0005, 0, 4.71, 1.57},
        {-1, 0, 3.14, 3.14},     {-1, 1, 3.14 - 0.785398163, 6.28 - 3.14 + 0.785398163},
        {1, 1, 0.785398163, 6.28 - 0.785398163}, {1, -1, 6.28 - 0.785398163, 0.785398163},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PointAngle(c.dx, c.dy, true), c.withY, 1e-6) << c.dx << ", " << c.dy;
        EXPECT_NEAR(PointAngle(c.dx, c.dy, false), c.against, 1e-6) << c.dx << ", " << c.dy;
    }
}

}  // namespace
}  // namespace canvora::act
