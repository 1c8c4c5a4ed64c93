// The outline drawing on a canvas that records what it is asked to draw:
// closed and open outlines, which records are outlined and with which pen,
// the marked records' markers and frame, pens selected again afterwards, and
// a failure inside the drawing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "act/format/act_text.h"
#include "act/render/outline/outline_decoder.h"
#include "platform/message_recorder.h"

namespace canvora::act {
namespace {

// One call the canvas received, with the pen selected at that moment. The ellipse flag tells which
// of the other fields hold data.
struct Drawn {
    bool ellipse = false;
    OutlinePen pen = OutlinePen::kDefault;
    CanvasPoint from, to;  // a line
    CanvasBox box;         // an ellipse
};

// Stands in for a window's canvas and keeps every call in order, so a test can check both the
// geometry and the pen of each piece. It starts on the default pen and can be told to throw at a
// chosen line.
class RecordingCanvas : public OutlineCanvas {
public:
    OutlinePen SelectPen(OutlinePen pen) override { return std::exchange(pen_, pen); }
    void Line(CanvasPoint from, CanvasPoint to) override {
        // Lines are counted from 0 and the failing one is not recorded. With FailAtLine(2) two
        // lines are kept and the third throws; the count then stays at 2, so every later line
        // throws too until the number is changed.
        if (failAtLine_ >= 0 && static_cast<int>(Lines().size()) == failAtLine_) throw std::runtime_error("lost");
        drawn_.push_back({false, pen_, from, to, {}});
    }
    void Ellipse(CanvasBox box) override { drawn_.push_back({true, pen_, {}, {}, box}); }

    OutlinePen Pen() const { return pen_; }
    void FailAtLine(int line) { failAtLine_ = line; }
    std::vector<Drawn> Lines(OutlinePen pen) const { return Only(false, &pen); }
    std::vector<Drawn> Lines() const { return Only(false, nullptr); }
    std::vector<Drawn> Ellipses() const { return Only(true, nullptr); }

private:
    // A null pen matches every pen. Order is kept, so an index into the result is the order of
    // drawing within that selection.
    std::vector<Drawn> Only(bool ellipse, const OutlinePen* pen) const {
        std::vector<Drawn> out;
        for (const Drawn& d : drawn_)
            if (d.ellipse == ellipse && (!pen || d.pen == *pen)) out.push_back(d);
        return out;
    }
    OutlinePen pen_ = OutlinePen::kDefault;
    std::vector<Drawn> drawn_;
    int failAtLine_ = -1;
};

// A text that does not parse fails the test with the reader's message, and the empty picture
// returned lets the test body run on without a null access.
ActPicture Read(const std::string& text) {
    std::string error;
    auto picture = ReadActText(text, error);
    EXPECT_TRUE(picture) << error;
    return picture ? *picture : ActPicture{};
}

// The view puts document x at x - 0.5, so a point at 10 lands on pixel 9.
ViewTransform View() { return ViewTransform::ForRendering({0, 0, 64, 64}, {0, 0, 64, 64}, 0); }

// Direction counts: a line drawn from its end to its start fails. The text names the side in the
// failure message, since the check itself sits in this helper.
void ExpectLine(const Drawn& line, CanvasPoint from, CanvasPoint to, const char* what) {
    EXPECT_EQ(line.from.x, from.x) << what;
    EXPECT_EQ(line.from.y, from.y) << what;
    EXPECT_EQ(line.to.x, to.x) << what;
    EXPECT_EQ(line.to.y, to.y) << what;
}

constexpr const char* kSquareAndStroke = R"(
record
  shape closed
    subpath
      corner 12 12 1
      corner 52 12 1
      corner 52 52 1
      corner 12 52 1
record
  shape open
    subpath
      corner 20 60 1
      corner 40 60 1
      corner 60 40 1
)";

// Closing shows in the counts: four corners closed give four lines, three corners open give two,
// six in all. Document 12 lands on 11.5 and so on pixel 11. With no mode bits set there are
// neither corner pens, markers nor a frame.
TEST(OutlineDecoder, AClosedSquareIsFourLinesAndAnOpenStrokeKeepsItsEndsApart) {
    const ActPicture picture = Read(kSquareAndStroke);
    RecordingCanvas canvas;
    OutlineDecoder(&canvas, 0).Decode(picture.body.records, View());
    const std::vector<Drawn> lines = canvas.Lines();
    ASSERT_EQ(lines.size(), 6u);
    ExpectLine(lines[0], {11, 11}, {51, 11}, "top");
    ExpectLine(lines[1], {51, 11}, {51, 51}, "right");
    ExpectLine(lines[2], {51, 51}, {11, 51}, "bottom");
    ExpectLine(lines[3], {11, 51}, {11, 11}, "left, back to the start");
    ExpectLine(lines[4], {19, 59}, {39, 59}, "stroke");
    ExpectLine(lines[5], {39, 59}, {59, 39}, "stroke, its end not joined to its start");
    for (const Drawn& line : lines) EXPECT_EQ(line.pen, OutlinePen::kOutline);
    EXPECT_TRUE(canvas.Ellipses().empty());
    EXPECT_EQ(canvas.Pen(), OutlinePen::kDefault);
}

// Each row sets paint, mark and mode bits and names the one pen all three sides of a triangle must
// have. The third row expects the corner pen because the triangle has only corner points; the last
// shows that a mark wins over that choice.
TEST(OutlineDecoder, ShapesWithoutPaintMarkedOnesOrAllWithTheModeBitAreOutlined) {
    struct Case {
        bool paint, marked;
        int modes;
        OutlinePen pen;  // kDefault: not outlined
        const char* what;
    } cases[] = {
        {false, false, 0, OutlinePen::kOutline, "no paint"},
        {true, false, 0, OutlinePen::kDefault, "painted"},
        {true, false, kOutlineAllMode, OutlinePen::kCornerStretch, "painted, every shape outlined (corners)"},
        {true, true, 0, OutlinePen::kMarkedOutline, "painted and marked"},
        {false, true, kOutlineAllMode, OutlinePen::kMarkedOutline, "marked, every shape outlined"},
    };
    for (const Case& c : cases) {
        std::string text = "record\n";
        if (c.marked) text += "  marked\n";
        text += "  shape closed\n    subpath\n      corner 10 10 1\n      corner 30 10 1\n      corner 20 30 1\n";
        if (c.paint) text += "  paint fill flat 1 2 3 255\n";
        // This record rides along in every case, so the loop's skip of records without a shape is
        // covered under each combination of modes.
        text += "record\n  paint fill flat 1 2 3 255\n";  // no shape: never outlined
        const ActPicture picture = Read(text);
        RecordingCanvas canvas;
        OutlineDecoder(&canvas, c.modes).Decode(picture.body.records, View());
        if (c.pen == OutlinePen::kDefault) {
            EXPECT_TRUE(canvas.Lines().empty()) << c.what;
            continue;
        }
        // The two counts work together: three lines in the expected pen and three in total leave
        // none in another pen.
        EXPECT_EQ(canvas.Lines(c.pen).size(), 3u) << c.what;
        EXPECT_EQ(canvas.Lines().size(), 3u) << c.what;
        EXPECT_EQ(canvas.Pen(), OutlinePen::kDefault) << c.what;
    }
}

constexpr const char* kMarkedPair = R"(
record
  marked
  shape closed
    subpath
      corner 10 12 1
      corner 30 12 1
      corner 30 20 1
  paint fill flat 9 9 9 255
record
  shape closed
    subpath
      corner 2 2 1
      corner 62 2 1
      corner 62 62 1
record
  marked
  shape open
    subpath
      corner 41 50 4
      corner 55 40 4
record
  marked
  paint fill flat 9 9 9 255
)";

// Of four records, three are marked and two of those have a shape. The box comes from these two
// alone: x from 10 to 55 and y from 12 to 50 land on pixels 9 to 54 and 11 to 49. The unmarked
// triangle reaches from 2 to 62 and would widen the box if it were counted. The widths of 4 do not
// widen it either, as only the points themselves are taken.
TEST(OutlineDecoder, MarkedRecordsAreCountedAndFramedWithTheFramePen) {
    const ActPicture picture = Read(kMarkedPair);
    RecordingCanvas canvas;
    OutlineDecoder decoder(&canvas);  // framing is on by default
    decoder.Decode(picture.body.records, View());
    const MarkedFrame& marked = decoder.Marked();
    EXPECT_EQ(marked.count, 3);  // the record without a shape counts too
    EXPECT_EQ(marked.left, 9);
    EXPECT_EQ(marked.top, 11);
    EXPECT_EQ(marked.right, 54);
    EXPECT_EQ(marked.bottom, 49);
    const std::vector<Drawn> frame = canvas.Lines(OutlinePen::kMarkedFrame);
    ASSERT_EQ(frame.size(), 4u);
    ExpectLine(frame[0], {9, 11}, {54, 11}, "frame top");
    ExpectLine(frame[1], {54, 11}, {54, 49}, "frame right");
    ExpectLine(frame[2], {54, 49}, {9, 49}, "frame bottom");
    ExpectLine(frame[3], {9, 49}, {9, 11}, "frame left");
    // Three sides of the closed triangle and the single line of the open stroke.
    EXPECT_EQ(canvas.Lines(OutlinePen::kMarkedOutline).size(), 3u + 1u);
    EXPECT_EQ(canvas.Lines(OutlinePen::kOutline).size(), 3u);  // the unmarked shape has no paint
    EXPECT_EQ(canvas.Pen(), OutlinePen::kDefault);

    // Without the mode bit the box is still found, but not drawn.
    RecordingCanvas plain;
    OutlineDecoder unframed(&plain, 0);
    unframed.Decode(picture.body.records, View());
    EXPECT_EQ(unframed.Marked().right, 54);
    EXPECT_TRUE(plain.Lines(OutlinePen::kMarkedFrame).empty());

    // Marked records without a shape leave nothing to frame; none marked, no frame.
    for (const std::size_t keep : {std::size_t{3}, std::size_t{1}}) {
        // Record 3 is marked but has no shape, so the count is 1 and the box stays empty. Record 1
        // has a shape but no mark, so the count is 0. Each takes a different way out before the
        // frame is drawn.
        ActPicture part = picture;
        part.body.records = {picture.body.records[keep]};
        RecordingCanvas lone;
        OutlineDecoder decoder2(&lone);
        decoder2.Decode(part.body.records, View());
        EXPECT_TRUE(lone.Lines(OutlinePen::kMarkedFrame).empty()) << keep;
    }
}

// Corners, then a control point between them, closed; widths 1, 1, 7, 2.
constexpr const char* kMarkedCurve = R"(
record
  marked
  shape closed
    subpath
      corner 10 10 1
      corner 30 10 1
      smooth 50 10 7
      corner 50 50 2
)";

// Markers need both a marked record and the mode bit, so the same picture is drawn with the bit
// and then without it. Framing is off in both, which keeps frame lines out of the counts.
TEST(OutlineDecoder, MarkersJoinControlPointsAndCircleEveryPoint) {
    const ActPicture picture = Read(kMarkedCurve);
    RecordingCanvas canvas;
    OutlineDecoder(&canvas, kOutlineAllMode).Decode(picture.body.records, View());
    // Lines only where the point before or the point itself is a control point.
    const std::vector<Drawn> legs = canvas.Lines(OutlinePen::kMarker);
    // Of the stretches between the four points only the two that touch the smooth point get a leg;
    // the corner pairs, the closing one included, get none.
    ASSERT_EQ(legs.size(), 2u);
    ExpectLine(legs[0], {29, 9}, {49, 9}, "into the control point");
    ExpectLine(legs[1], {49, 9}, {49, 49}, "out of it");
    // A circle round each point: its width, at least 3.
    const std::vector<Drawn> circles = canvas.Ellipses();
    // Four points give four circles, so closing the subpath does not mark its first point twice.
    ASSERT_EQ(circles.size(), 4u);
    const int centres[4][2] = {{9, 9}, {29, 9}, {49, 9}, {49, 49}};
    // The widths 1, 1, 7 and 2 become these radii: only 7 exceeds the minimum of 3.
    const int radii[4] = {3, 3, 7, 3};
    for (int i = 0; i < 4; ++i) {
        const CanvasBox& b = circles[i].box;
        EXPECT_EQ(circles[i].pen, OutlinePen::kMarker);
        EXPECT_EQ(b.left, centres[i][0] - radii[i]) << i;
        EXPECT_EQ(b.right, centres[i][0] + radii[i]) << i;
        EXPECT_EQ(b.top, centres[i][1] - radii[i]) << i;
        EXPECT_EQ(b.bottom, centres[i][1] + radii[i]) << i;
    }
    // The outline itself stays in the marked pen between the markers.
    EXPECT_GT(canvas.Lines(OutlinePen::kMarkedOutline).size(), 4u);
    // The two legs are the only lines outside the marked pen, which shows that the pen came back
    // after each marker.
    EXPECT_EQ(canvas.Lines().size(), canvas.Lines(OutlinePen::kMarkedOutline).size() + 2);
    EXPECT_EQ(canvas.Pen(), OutlinePen::kDefault);

    // Without the mode bit a marked record gets no markers.
    RecordingCanvas plain;
    OutlineDecoder(&plain, 0).Decode(picture.body.records, View());
    EXPECT_TRUE(plain.Ellipses().empty());
    EXPECT_TRUE(plain.Lines(OutlinePen::kMarker).empty());
}

// The curve starts halfway between the corner (40, 10) and the smooth point (60, 30), at (50, 20),
// which lands on pixel (49, 19). It ends halfway to the last corner, and a straight line goes on
// from there. So the pens must run corner, corner, outline for the curve's pieces, then corner
// again.
TEST(OutlineDecoder, CornerStretchesAndCurvesTakeTheirOwnPensWhenEveryShapeIsOutlined) {
    const ActPicture picture = Read(R"(
record
  shape open
    subpath
      corner 10 10 1
      corner 40 10 1
      smooth 60 30 1
      corner 40 50 1
  paint stroke flat 0 0 0 255
)");
    RecordingCanvas canvas;
    OutlineDecoder(&canvas, kOutlineAllMode).Decode(picture.body.records, View());
    const std::vector<Drawn> lines = canvas.Lines();
    // Two straight lines before the curve and one after it, so at least three pieces for the curve
    // itself. The count is asserted because the fixed indexes below rely on it.
    ASSERT_GE(lines.size(), 6u);
    ExpectLine(lines[0], {9, 9}, {39, 9}, "corner to corner");
    ExpectLine(lines[1], {39, 9}, {49, 19}, "corner to the curve's start");
    EXPECT_EQ(lines[0].pen, OutlinePen::kCornerStretch);
    EXPECT_EQ(lines[1].pen, OutlinePen::kCornerStretch);
    // Stops one short of the end, since the last line leads into a corner and has the corner pen.
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].pen, OutlinePen::kOutline) << i;
    EXPECT_EQ(lines.back().to.x, 39);
    EXPECT_EQ(lines.back().to.y, 49);
    EXPECT_EQ(lines.back().pen, OutlinePen::kCornerStretch);
    EXPECT_EQ(canvas.Pen(), OutlinePen::kDefault);
}

// Three different starting pens rule out a drawing that merely goes back to the default. Two of
// them are pens the decoder selects itself, so restoring must also work when the new pen equals
// the old one.
TEST(OutlineDecoder, EveryDrawingSelectsThePenBeforeItAgain) {
    const ActPicture picture = Read(kMarkedCurve);
    const ActShape& shape = *picture.body.records[0].shape;
    for (const OutlinePen before : {OutlinePen::kDefault, OutlinePen::kMarker, OutlinePen::kMarkedFrame}) {
        RecordingCanvas canvas;
        canvas.SelectPen(before);
        OutlineDecoder decoder(&canvas, kOutlineAllMode | kFrameMarkedMode);
        decoder.Decode(picture.body.records, View());
        EXPECT_EQ(canvas.Pen(), before);
        decoder.DecodeShape(shape, true, View());
        EXPECT_EQ(canvas.Pen(), before);
        decoder.DecodeShape(shape, false, View());
        EXPECT_EQ(canvas.Pen(), before);
        // A control point as the first of the pair makes this call draw the joining line as well
        // as the circle. The points are given directly in target pixels.
        decoder.DrawCurve({PathPoint::kControl, 5, 5, 1}, {PathPoint::kCorner, 9, 9, 1});
        EXPECT_EQ(canvas.Pen(), before);
    }
}

// The third line of the square throws inside the walk, below the PenScope of DecodeShape.
// Unwinding runs that scope's destructor first, then Decode's handler shows the message, so the
// caller gets neither an exception nor a changed pen.
TEST(OutlineDecoder, AFailureInsideShowsTheBoxAndLeavesThePenAsItWas) {
    const ActPicture picture = Read(kSquareAndStroke);
    // Has to exist before the drawing runs, so that the message is there to be read back
    // afterwards.
    platform::MessageRecorder boxes;
    RecordingCanvas canvas;
    canvas.SelectPen(OutlinePen::kMarker);
    canvas.FailAtLine(2);
    OutlineDecoder decoder(&canvas, 0);
    decoder.Decode(picture.body.records, View());
    const std::vector<platform::MessageRequest> shown = boxes.Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Act");
    EXPECT_EQ(shown[0].text, "Error / Decode()");
    EXPECT_EQ(shown[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(canvas.Lines().size(), 2u);  // the drawing ends at the failure
    EXPECT_EQ(canvas.Pen(), OutlinePen::kMarker);

    // The next drawing starts afresh.
    canvas.FailAtLine(-1);
    // The same decoder and canvas are used again. The two lines kept from the failed run are still
    // recorded, so the full six come on top, and the message count stays at one.
    decoder.Decode(picture.body.records, View());
    EXPECT_EQ(canvas.Lines().size(), 2u + 6u);
    EXPECT_EQ(boxes.Messages().size(), 1u);
}

// A null canvas is an accepted state and not a failure: each drawing routine returns early, so no
// message appears. Measuring does not need a canvas, hence the count of 3.
TEST(OutlineDecoder, WithoutACanvasNothingIsDrawnButTheMarkedRecordsAreStillFound) {
    const ActPicture picture = Read(kMarkedPair);
    platform::MessageRecorder boxes;
    OutlineDecoder decoder(nullptr, kOutlineAllMode | kFrameMarkedMode);
    decoder.Decode(picture.body.records, View());
    EXPECT_EQ(decoder.Marked().count, 3);
    decoder.DecodeShape(*picture.body.records[0].shape, true, View());
    decoder.DrawCurve({}, {});
    EXPECT_TRUE(boxes.Messages().empty());
}

// The shift of 3e9 is beyond what an int can hold and the width factor is far larger still, so
// both have to be limited before they become pixel coordinates.
TEST(OutlineDecoder, FarOutPointsAndHugeWidthsStayInRange) {
    ActPicture picture = Read(kMarkedCurve);
    ActShape& shape = *picture.body.records[0].shape;
    shape.widthScale = 1e30f;
    shape.translateX = 3e9f;
    RecordingCanvas canvas;
    OutlineDecoder(&canvas, kOutlineAllMode).Decode(picture.body.records, View());
    for (const Drawn& circle : canvas.Ellipses()) {
        // The width ends exactly at the limit, so each circle is twice the limit across. Its
        // centre is at most the limit too, which bounds the right edge at twice the limit.
        EXPECT_EQ(circle.box.right - circle.box.left, 2 * kOutlineCoordinateLimit);
        EXPECT_LE(circle.box.right, 2 * kOutlineCoordinateLimit);
    }
    for (const Drawn& line : canvas.Lines()) EXPECT_LE(line.to.x, kOutlineCoordinateLimit);
}

}  // namespace
}  // namespace canvora::act
