// A shape's matrix undone: points come back where they were; a flattening
// or overflowing matrix has no inverse.
#include <gtest/gtest.h>

#include <limits>

#include "act/render/inverse_transform.h"

namespace canvora::act {
namespace {

TEST(InverseTransform, UndoesAShapePlacedByAView) {
    const ViewTransform view = ViewTransform::ForRendering({-100, -50, 300, 250}, {10, 20, 90, 80}, 2);
    const ShapeMatrix forward = ShapeMatrix::Combine({0.7, 0.3, 2.5, 1.5, -0.75, 40, -12}, view);
    const auto inverse = InvertShapeMatrix(forward);
    ASSERT_TRUE(inverse);
    for (const PlanePoint p : {PlanePoint{0, 0, 1}, PlanePoint{-8192, 8191, 7}, PlanePoint{123.5, -42.25, 0}}) {
        const PlanePoint there = ApplyMatrix(forward, p);
        const PlanePoint back = ApplyMatrix(*inverse, there);
        EXPECT_NEAR(back.x, p.x, 1e-6);
        EXPECT_NEAR(back.y, p.y, 1e-6);
        EXPECT_NEAR(back.width, p.width, 1e-9);
    }
}

TEST(InverseTransform, AFlatOrOverflowingMatrixHasNone) {
    const ViewTransform view = ViewTransform::ForRendering({0, 0, 100, 100}, {0, 0, 100, 100}, 0);
    EXPECT_FALSE(InvertShapeMatrix(ShapeMatrix::Combine({0.3, 0, 1, 0, 1, 0, 0}, view)));
    EXPECT_FALSE(InvertShapeMatrix(ShapeMatrix::Combine({0.3, 0, 1, 1, 0, 0, 0}, view)));
    const double huge = std::numeric_limits<double>::max();
    EXPECT_FALSE(InvertShapeMatrix(ShapeMatrix::Combine({0, 0, 1, huge, huge, 0, 0}, view)));
    const double tiny = std::numeric_limits<double>::denorm_min();
    EXPECT_FALSE(InvertShapeMatrix(ShapeMatrix::Combine({0, 0, 1, tiny, tiny, 0, 0}, view)));
    // A width factor of 0 leaves widths as they are on the way back.
    const auto noWidth = InvertShapeMatrix(ShapeMatrix::Combine({0, 0, 0, 1, 1, 0, 0}, view));
    ASSERT_TRUE(noWidth);
    EXPECT_EQ(noWidth->widthFactor, 1.0);
}

}  // namespace
}  // namespace canvora::act
