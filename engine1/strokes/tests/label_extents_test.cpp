#include "engine1/strokes/label_extents.h"

#include <gtest/gtest.h>

#include "engine/planes/image_plane.h"
#include "engine1/regions/tests/working_images.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine1 {
namespace {

using testing::Values;

// A 40 x 24 plane of label 0 with a block of label 1 at x 4..9, y 2..5, one
// pixel of label 2 at (35, 20) and label 3 in row 0 (beyond the labels read).
int Layout(int x, int y) {
    if (x >= 4 && x <= 9 && y >= 2 && y <= 5) return 1;
    if (x == 35 && y == 20) return 2;
    return y == 0 ? 3 : 0;
}

TEST(LabelExtentsTest, EachLineKeepsItsFirstAndLastPositionOfEveryLabelRead) {
    auto plane = imaging::testing::NewPicture(40, 24, 8, Values(Layout));
    struct Case {
        bool rowLines;
        int label, across, first, last;
    };
    const Case cases[] = {
        {true, 1, 3, 4, 9},     {true, 1, 6, 40, -1},  // absent: first > last
        {true, 2, 20, 35, 35},  {true, 0, 3, 0, 39},   {true, 0, 0, 40, -1},
        {false, 1, 4, 2, 5},    {false, 2, 35, 20, 20}, {false, 0, 35, 1, 23},
        {false, 1, 10, 24, -1},
    };
    for (const Case& c : cases) {
        LabelExtents extents;
        extents.Build(engine::PlaneOf(plane.get()), 0, 3, c.rowLines);
        EXPECT_EQ(extents.First(c.label, c.across), c.first) << c.rowLines << " label " << c.label << " at " << c.across;
        EXPECT_EQ(extents.Last(c.label, c.across), c.last) << c.rowLines << " label " << c.label << " at " << c.across;
    }
    // A run that starts past 0 reads only its own labels.
    LabelExtents run;
    run.Build(engine::PlaneOf(plane.get()), 2, 1, true);
    EXPECT_EQ(run.First(2, 20), 35);
    EXPECT_EQ(run.Last(2, 19), -1);
}

TEST(LabelExtentsTest, ARectangleHoldsALabelOnlyWhereABlockOfItLies) {
    auto plane = imaging::testing::NewPicture(40, 24, 8, Values(Layout));
    LabelExtents extents;
    extents.Build(engine::PlaneOf(plane.get()), 0, 3, false);
    struct Case {
        int label;
        int x0, y0, x1, y1;
        bool holds;
    };
    const Case cases[] = {
        {2, 30, 18, 39, 23, true},     {2, 0, 0, 15, 15, false},     {1, 0, 0, 15, 15, true},
        {1, 20, 0, 39, 23, false},     {2, 34, 19, 100, 100, true},  // partly beyond the plane
        {2, 40, 0, 100, 100, false},   // wholly beyond it
        {1, -50, -50, 3, 1, true},     // the same block as the label's pixels: blocks may say yes
        {0, -10, -10, -1, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extents.MayHold(c.label, c.x0, c.y0, c.x1, c.y1), c.holds)
            << "label " << c.label << " in " << c.x0 << "," << c.y0 << ".." << c.x1 << "," << c.y1;
}

}  // namespace
}  // namespace canvora::engine1
