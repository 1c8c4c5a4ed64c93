// Picking shapes: a point on the outline, inside the paint, in a hole or
// outside; the topmost record wins; hostile shapes and points never crash.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "act/format/act_text.h"
#include "act/render/marked_frame.h"
#include "act/render/shape_hit_test.h"

namespace canvora::act {
namespace {

// A square ring: outer corners 10..50, a square hole 20..40 (the view below
// puts document x at x - 0.5, so the outline runs at 9 and 49, 19 and 39),
// filled inside; then an open stroke of half-width 3 over it, topmost.
constexpr const char* kRingAndStroke = R"(
record
  shape closed
    subpath
      corner 10 10 1
      corner 50 10 1
      corner 50 50 1
      corner 10 50 1
    subpath
      corner 20 20 1
      corner 40 20 1
      corner 40 40 1
      corner 20 40 1
  paint fill flat 255 0 0 255
record
  shape open
    subpath
      corner 30 55 3
      corner 60 55 3
  paint stroke flat 0 0 255 255
record
  paint fill flat 0 255 0 255
)";

ActPicture Fixture() {
    std::string error;
    auto picture = ReadActText(kRingAndStroke, error);
    EXPECT_TRUE(picture) << error;
    return picture ? *picture : ActPicture{};
}

ViewTransform View() { return ViewTransform::ForRendering({0, 0, 64, 64}, {0, 0, 64, 64}, 0); }

TEST(HitTesting, InsideOutsideEdgeAndHoleOfAFilledShape) {
    const ActPicture picture = Fixture();
    ASSERT_EQ(picture.body.records.size(), 3u);
    const ActShape& ring = *picture.body.records[0].shape;
    struct Case {
        HitPoint point;
        bool onOutline, inside;
        const char* what;
    };
    const Case cases[] = {
        {{14, 30}, false, true, "inside the ring"},
        {{30, 30}, false, false, "in the hole"},
        {{60, 30}, false, false, "outside"},
        {{30, 3}, false, false, "above"},
        {{9, 30}, true, true, "on the outer edge"},
        {{12, 30}, true, true, "three units inside the outer edge"},
        {{6, 30}, true, false, "three units outside the outer edge"},
        {{4, 30}, false, false, "five units outside the outer edge"},
        {{19, 30}, true, true, "on the hole's edge"},
        {{22, 30}, true, false, "three units into the hole"},
        {{7, 7}, true, false, "diagonally outside a corner, within reach of it"},
        {{5, 5}, false, false, "diagonally outside a corner, beyond reach"},
    };
    for (const Case& c : cases) {
        const ShapeHit hit = HitTestShape(ring, kInteriorOnly, View(), c.point);
        EXPECT_EQ(hit.onOutline, c.onOutline) << c.what;
        EXPECT_EQ(hit.inside, c.inside) << c.what;
    }
}

TEST(HitTesting, ThePaintModeDecidesWhatIsCovered) {
    const ActShape ring = *Fixture().body.records[0].shape;
    // The band of half-width 1 around the outline, without the interior.
    EXPECT_TRUE(HitTestShape(ring, kStrokeOnly, View(), {10, 30}).inside);
    EXPECT_FALSE(HitTestShape(ring, kStrokeOnly, View(), {14, 30}).inside);
    EXPECT_TRUE(HitTestShape(ring, kStrokeAndInterior, View(), {14, 30}).inside);
    EXPECT_FALSE(HitTestShape(ring, kStrokeAndInterior, View(), {30, 30}).inside);
}

TEST(HitTesting, TheTopmostRecordWithAShapeIsPicked) {
    const ActPicture picture = Fixture();
    const auto& records = picture.body.records;
    // The open stroke lies over the ring's lower edge and is drawn later.
    RecordHit hit = HitTestRecords(records, View(), {40, 53}, true);
    EXPECT_EQ(hit.record, 1);
    EXPECT_TRUE(hit.hit.inside);
    hit = HitTestRecords(records, View(), {14, 30}, true);
    EXPECT_EQ(hit.record, 0);
    EXPECT_TRUE(hit.hit.inside);
    // Outlines only: the ring's interior is not picked, its edge is.
    EXPECT_EQ(HitTestRecords(records, View(), {14, 30}, false).record, -1);
    EXPECT_EQ(HitTestRecords(records, View(), {11, 30}, false).record, 0);
    // Just beyond the stroke's band, and in the ring's hole: nothing.
    EXPECT_EQ(HitTestRecords(records, View(), {45, 58}, true).record, -1);
    EXPECT_EQ(HitTestRecords(records, View(), {30, 30}, true).record, -1);
}

TEST(HitTesting, ARecordIsPickedByItsPaintModeOrTheInterior) {
    ActRecord record;
    record.shape = ActShape{};
    EXPECT_EQ(HitPaintMode(record), kInteriorOnly);
    record.paint = ActPaint{};
    EXPECT_EQ(HitPaintMode(record), kStrokeAndInterior);
    record.shape->flags = kOpenShape;
    EXPECT_EQ(HitPaintMode(record), kStrokeOnly);
}

TEST(HitTesting, APointOutsideTheTargetIsNeverInside) {
    // A shape that covers column 0 of every row it crosses: a point far to
    // the left must not take column 0's coverage as its own.
    ActShape wide;
    wide.subpaths = {{ActPoint::Make(-20, 10, 1, kCornerPoint), ActPoint::Make(20, 10, 1, kCornerPoint),
                      ActPoint::Make(20, 30, 1, kCornerPoint), ActPoint::Make(-20, 30, 1, kCornerPoint)}};
    EXPECT_TRUE(HitTestShape(wide, kInteriorOnly, View(), {0, 20}).inside);
    EXPECT_FALSE(HitTestShape(wide, kInteriorOnly, View(), {-500, 20}).inside);
    EXPECT_FALSE(HitTestShape(wide, kInteriorOnly, View(), {5, -500}).inside);
}

TEST(HitTesting, DegenerateAndHostileShapesNeverCrash) {
    ActShape none;  // no subpaths
    ActShape empty;
    empty.subpaths = {{}};
    ActShape single;
    single.subpaths = {{ActPoint::Make(30, 30, 5, kCornerPoint)}};
    ActShape flat = *Fixture().body.records[0].shape;
    flat.scaleX = 0;
    ActShape huge;
    huge.subpaths = {{ActPoint::Make(-1, -1, 1, kCornerPoint), ActPoint::Make(1, -1, 1, kCornerPoint),
                      ActPoint::Make(1, 1, 1, kCornerPoint), ActPoint::Make(-1, 1, 1, kCornerPoint)}};
    huge.scaleX = huge.scaleY = 1e30f;
    huge.widthScale = 1e30f;
    ActShape infinite = flat;
    infinite.scaleX = std::numeric_limits<float>::infinity();
    const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    const HitPoint points[] = {{30, 30}, {0, 0}, {big, big}, {small, small}, {big, small}, {1 << 30, 3}};
    const int modes[] = {0, kStrokeOnly, kInteriorOnly, kStrokeAndInterior, 99};
    for (const ActShape* shape : {&none, &empty, &single, &flat, &huge, &infinite})
        for (const HitPoint p : points)
            for (const int mode : modes)
                (void)HitTestShape(*shape, mode, View(), p);
    EXPECT_FALSE(HitTestShape(none, kStrokeAndInterior, View(), {30, 30}).Any());
    EXPECT_FALSE(HitTestShape(empty, kStrokeAndInterior, View(), {30, 30}).Any());
    // Held at the outline's limit, the huge square still covers the target.
    EXPECT_TRUE(HitTestShape(huge, kStrokeAndInterior, View(), {30, 30}).inside);
}

TEST(HitTesting, TheFrameHoldsTheMarkedShapesOnly) {
    ActPicture picture = Fixture();
    auto& records = picture.body.records;
    EXPECT_EQ(FrameMarked(records, View()).count, 0);
    EXPECT_TRUE(FrameMarked(records, View()).Empty());
    records[1].flags |= kMarked;
    records[2].flags |= kMarked;  // no shape: counted, not framed
    const MarkedFrame frame = FrameMarked(records, View());
    EXPECT_EQ(frame.count, 2);
    EXPECT_EQ(frame.left, 29);
    EXPECT_EQ(frame.right, 59);
    EXPECT_EQ(frame.top, 54);
    EXPECT_EQ(frame.bottom, 54);
    // Points far beyond 16 bits still frame where they are.
    records[1].shape->translateX = 60000;
    EXPECT_EQ(FrameMarked(records, View()).left, 60029);
    // A subpath of one point draws no stretch but is still a point of the shape.
    records[1].shape->translateX = 0;
    records[1].shape->subpaths.push_back({ActPoint::Make(5, 70, 1, kCornerPoint)});
    const MarkedFrame lone = FrameMarked(records, View());
    EXPECT_EQ(lone.left, 4);
    EXPECT_EQ(lone.bottom, 69);
}

}  // namespace
}  // namespace canvora::act
