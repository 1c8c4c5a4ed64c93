#include "tools/brushes/brush_field.h"

#include <gtest/gtest.h>

namespace canvora::tools {
namespace {

double Sum(const Field& f) {
    double sum = 0;
    for (int y = 0; y < f.Height(); ++y)
        for (int x = 0; x < f.Width(); ++x) sum += f.At(x, y);
    return sum;
}

// A plane 7 x 3 with one marked pixel right of the centre row's middle.
Field Marked() {
    Field f(7, 3);
    f.At(5, 1) = 1;
    return f;
}

TEST(BrushFieldTest, QuarterAndHalfTurnsMoveEveryPixelWhole) {
    struct Case {
        double degrees;
        int width, height;
        int x, y;  // where the marked pixel lands
    };
    // Boxes gain a pixel each side; centres: (3, 1) becomes (4, 2) or (2, 4).
    const Case cases[] = {
        {0, 9, 5, 6, 2},
        {90, 5, 9, 2, 6},   // x toward y: counter-clockwise as stored
        {180, 9, 5, 2, 2},
        {-90, 5, 9, 2, 2},
    };
    for (const Case& c : cases) {
        const Field turned = Marked().Rotated(c.degrees);
        ASSERT_EQ(turned.Width(), c.width) << c.degrees;
        ASSERT_EQ(turned.Height(), c.height) << c.degrees;
        EXPECT_NEAR(turned.At(c.x, c.y), 1, 1e-9) << c.degrees;
        EXPECT_NEAR(Sum(turned), 1, 1e-9) << c.degrees;
    }
}

TEST(BrushFieldTest, ATurnedPlaneLeavesTheCornersOfItsBoxEmpty) {
    Field full(40, 10, 1);
    const Field turned = full.Rotated(30);
    // The box of a 40 x 10 plane turned by 30 degrees: 40 cos + 10 sin by 40 sin + 10 cos.
    EXPECT_EQ(turned.Width(), 42);
    EXPECT_EQ(turned.Height(), 31);
    for (auto [x, y] : {std::pair{0, 0}, {turned.Width() - 1, 0}, {0, turned.Height() - 1},
                        {turned.Width() - 1, turned.Height() - 1}})
        EXPECT_EQ(turned.At(x, y), 0) << x << "," << y;
    // The middle still lies on the plane, and the area is about kept.
    EXPECT_NEAR(turned.At(turned.Width() / 2, turned.Height() / 2), 1, 1e-9);
    EXPECT_NEAR(Sum(turned), 400, 40);
}

}  // namespace
}  // namespace canvora::tools
