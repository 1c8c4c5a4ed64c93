// The view and shape matrices: the document's extent lands on the target
// rectangle's subsample grid, and a shape's own placement turns, shears and
// scales its points around the document origin.
#include <gtest/gtest.h>

#include <cmath>

#include "act/render/shape_transform.h"

namespace canvora::act {
namespace {

TEST(ShapeTransform, TheDocumentExtentCoversTheDestinationAtEveryShift) {
    for (int shift = 0; shift <= 4; ++shift) {
        // A 100 x 50 document into a 200 x 100 rectangle at (8, 4).
        const ViewRect destination{8 << shift, 4 << shift, (8 << shift) + 200, (4 << shift) + 100};
        const ViewTransform view = ViewTransform::ForRendering({0, 0, 100, 50}, destination, shift);
        EXPECT_DOUBLE_EQ(view.scaleX, 2.0 * (1 << shift));
        EXPECT_DOUBLE_EQ(view.scaleY, 2.0 * (1 << shift));
        const ShapeMatrix m = ShapeMatrix::Combine({}, view);
        const PathPoint origin = m.Map(1, 0, 0, 3);
        const PathPoint corner = m.Map(1, 100, 50, 3);
        // The extent's edges fall half a subsample outside the first and last
        // subsample centres.
        EXPECT_DOUBLE_EQ(origin.x, (8 << shift) - 0.5);
        EXPECT_DOUBLE_EQ(origin.y, (4 << shift) - 0.5);
        EXPECT_DOUBLE_EQ(corner.x, (8 << shift) + (200 << shift) - 0.5);
        EXPECT_DOUBLE_EQ(corner.y, (4 << shift) + (100 << shift) - 0.5);
        EXPECT_DOUBLE_EQ(corner.width, 3 * 2.0 * (1 << shift));
    }
}

TEST(ShapeTransform, AnEmptySourceGivesScaleOneCentredOnTheDestination) {
    const ViewTransform view = ViewTransform::ForRendering({5, 5, 5, 9}, {10, 10, 30, 30}, 0);
    EXPECT_EQ(view.scaleX, 1.0);
    EXPECT_EQ(view.scaleY, 1.0);
    const PathPoint centre = ShapeMatrix::Combine({}, view).Map(1, 5, 7, 1);
    EXPECT_DOUBLE_EQ(centre.x, 19.5);
    EXPECT_DOUBLE_EQ(centre.y, 19.5);
}

TEST(ShapeTransform, PlacementTurnsShearsScalesAndMoves) {
    const ViewTransform plain;  // scale 1, no offset
    ShapePlacement turn;
    turn.angle = M_PI / 2;
    PathPoint p = ShapeMatrix::Combine(turn, plain).Map(1, 10, 0, 1);
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.y, 10, 1e-9);

    ShapePlacement shear;
    shear.shear = 0.5;
    p = ShapeMatrix::Combine(shear, plain).Map(1, 0, 4, 1);
    EXPECT_DOUBLE_EQ(p.x, 2);
    EXPECT_DOUBLE_EQ(p.y, 4);

    ShapePlacement placed;
    placed.scaleX = 2;
    placed.scaleY = 3;
    placed.translateX = 7;
    placed.translateY = -1;
    placed.widthScale = 0.5;
    p = ShapeMatrix::Combine(placed, plain).Map(3, 1, 1, 8);
    EXPECT_EQ(p.type, 3);
    EXPECT_DOUBLE_EQ(p.x, 9);
    EXPECT_DOUBLE_EQ(p.y, 2);
    EXPECT_DOUBLE_EQ(p.width, 4);
}

}  // namespace
}  // namespace canvora::act
