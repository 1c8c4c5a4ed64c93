// Document shapes through the outline walk: the stored points placed by the
// shape and the view, closed shapes joined and open ones not.
#include <gtest/gtest.h>

#include <vector>

#include "act/render/scan_converter.h"
#include "act/render/shape_outline.h"
#include "act/render/tests/grid_sink.h"

namespace canvora::act {
namespace {

// A 30 x 20 rectangle of corners at (10, 10), stroke half-width 2.
ActShape Rectangle(bool open) {
    ActShape shape;
    shape.flags = open ? kOpenShape : 0;
    shape.subpaths = {{ActPoint::Make(10, 10, 2, kCornerPoint), ActPoint::Make(40, 10, 2, kCornerPoint),
                       ActPoint::Make(40, 30, 2, kCornerPoint), ActPoint::Make(10, 30, 2, kCornerPoint)}};
    return shape;
}

GridSink Render(const ActShape& shape, int mode) {
    const ViewTransform view = ViewTransform::ForRendering({0, 0, 50, 40}, {0, 0, 50, 40}, 0);
    EdgeList edges;
    AddShapeOutline(edges, shape, view);
    GridSink sink(50, 40);
    ScanConverter converter;
    EXPECT_EQ(converter.Fill(edges, {50, 40, 0, false, mode, false}, sink), 1);
    return sink;
}

TEST(ShapeOutline, AClosedShapeIsFilledAndOutlinedWhereItsPointsSay) {
    GridSink filled = Render(Rectangle(false), 2);
    EXPECT_EQ(filled.At(20, 20), 255);
    EXPECT_EQ(filled.At(38, 28), 255);
    EXPECT_EQ(filled.At(5, 5), 0);
    EXPECT_EQ(filled.At(45, 20), 0);
    EXPECT_EQ(filled.At(20, 33), 0);

    GridSink stroked = Render(Rectangle(false), 1);
    EXPECT_EQ(stroked.At(25, 10), 255);
    EXPECT_EQ(stroked.At(9, 20), 255);  // the closing side
    EXPECT_EQ(stroked.At(25, 20), 0);
}

TEST(ShapeOutline, AnOpenShapeLeavesItsEndsApart) {
    GridSink open = Render(Rectangle(true), 1);
    EXPECT_EQ(open.At(25, 10), 255);
    EXPECT_EQ(open.At(25, 29), 255);
    EXPECT_EQ(open.At(9, 20), 0);
}

TEST(ShapeOutline, ThePlacementMovesAndScalesThePoints) {
    ActShape shape = Rectangle(false);
    shape.translateX = 5;
    shape.scaleY = 0.5f;
    GridSink moved = Render(shape, 2);
    EXPECT_EQ(moved.At(12, 8), 0);
    EXPECT_EQ(moved.At(16, 8), 255);   // x from 15, y from 5 to 15
    EXPECT_EQ(moved.At(43, 12), 255);
    EXPECT_EQ(moved.At(20, 20), 0);
}

}  // namespace
}  // namespace canvora::act
