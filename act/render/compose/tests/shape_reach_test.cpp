// What a shape can reach: the estimate from its points holds every pixel its
// edge list covers, for curves, wide and negative widths and any placement;
// shadows sweep the box toward their end.
#include "act/render/compose/shape_reach.h"

#include <gtest/gtest.h>

#include <random>

#include "act/render/shape_outline.h"

namespace canvora::act {
namespace {

// The seed is fixed, so a failing round comes back on the next run, and the message names the
// round and shift to stop at.
TEST(ShapeReach, TheEstimateHoldsWhatTheEdgesCover) {
    std::mt19937 random(11);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 300; ++round) {
        ActShape shape;
        shape.flags = between(0, 1) ? kOpenShape : 0;
        shape.angle = static_cast<float>(between(-314, 314) / 100.0);
        shape.shear = static_cast<float>(between(-50, 50) / 100.0);
        // Negative factors can give widths below 1, which the edge list raises to 1, so the
        // estimate has to leave room for that minimum.
        shape.widthScale = static_cast<float>(between(-300, 300) / 100.0);
        // The scales run through zero and below, so mirrored and nearly flattened shapes are
        // covered too.
        shape.scaleX = static_cast<float>(between(-300, 300) / 100.0);
        shape.scaleY = static_cast<float>(between(-300, 300) / 100.0);
        shape.translateX = static_cast<float>(between(-50, 150));
        shape.translateY = static_cast<float>(between(-50, 150));
        // The count is drawn once, in the loop's initialiser, and then counted down.
        for (int s = between(1, 2); s > 0; --s) {
            std::vector<ActPoint> points;
            for (int n = between(1, 7); n > 0; --n)
                points.push_back(ActPoint::Make(between(-60, 60), between(-60, 60), between(0, 12),
                                                between(0, 1) ? kCornerPoint : kControlPoint));
            shape.subpaths.push_back(points);
        }
        // Each shape is measured at both shifts. The view is square and the destination 120 by 90,
        // so the two axes are stretched differently.
        for (const int shift : {0, 2}) {
            const ViewTransform view = ViewTransform::ForRendering({0, 0, 100, 100}, {0, 0, 120, 90}, shift);
            EdgeList edges;
            AddShapeOutline(edges, shape, view);
            const ReachSettings settings{120, 90, shift, false};
            const PixelBox estimate = ShapeReach(shape, view, settings);
            // Containment is asked one way only: the estimate may be larger than the covered box,
            // but a smaller one would lose pixels the shape draws.
            const PixelBox covered = EdgeReach(edges.Bounds(), settings);
            ASSERT_TRUE(estimate.Contains(covered)) << "round " << round << " shift " << shift;
        }
    }
}

// The triangle passes all four sides of a 40 by 30 target, so the box is cut to the inclusive
// ranges 0 to 39 and 0 to 29. The second shape lies wholly beyond the right and bottom sides: its
// box is empty without wrapping, but with it the box is the full 1200 pixels.
TEST(ShapeReach, BoxesAreCutToTheTargetAndWrapReachesAllOfIt) {
    ActShape shape;
    shape.subpaths = {{ActPoint::Make(-500, -500, 1, kCornerPoint), ActPoint::Make(500, 10, 1, kCornerPoint),
                       ActPoint::Make(0, 500, 1, kCornerPoint)}};
    const ViewTransform view = ViewTransform::ForRendering({0, 0, 40, 30}, {0, 0, 40, 30}, 0);
    const PixelBox cut = ShapeReach(shape, view, {40, 30, 0, false});
    EXPECT_EQ(cut.left, 0);
    EXPECT_EQ(cut.right, 39);
    EXPECT_EQ(cut.top, 0);
    EXPECT_EQ(cut.bottom, 29);
    ActShape away;
    away.subpaths = {{ActPoint::Make(100, 100, 1, kCornerPoint), ActPoint::Make(120, 100, 1, kCornerPoint)}};
    EXPECT_TRUE(ShapeReach(away, view, {40, 30, 0, false}).Empty());
    EXPECT_EQ(ShapeReach(away, view, {40, 30, 0, true}).Area(), 40 * 30);
}

// The swept box keeps its starting place and grows only toward the offset: left becomes 40 - 15 =
// 25 and bottom 50 + 7 = 57, while right and top stay.
TEST(ShapeReach, AShadowSweepsTheBoxTowardItsEnd) {
    const PixelBox target = PixelBox::Whole(100, 100);
    const PixelBox swept = SweptBy({40, 40, 50, 50}, -15, 7, target);
    EXPECT_EQ(swept.left, 25);
    EXPECT_EQ(swept.right, 50);
    EXPECT_EQ(swept.top, 40);
    EXPECT_EQ(swept.bottom, 57);
    // The left side would be 0 - 50 = -50 and is held to the target's 0.
    EXPECT_EQ(SweptBy({0, 0, 5, 5}, -50, -50, target).left, 0);
}

}  // namespace
}  // namespace canvora::act
