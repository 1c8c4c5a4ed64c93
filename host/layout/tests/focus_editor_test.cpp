#include "host/layout/angle_table.h"
#include "host/layout/focus_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace canvora::host {
namespace {

TEST(AngleTable, DirectionsAndProjections) {
    struct Case {
        int x, y, angle;
    } const cases[] = {{1, 0, 0},     {0, 1, 64},    {-1, 0, 128},  {0, -1, 192}, {1, 1, 32},
                       {1, -1, 224},  {-1, 1, 96},   {-1, -1, 160}, {0, 0, 0},    {100, 1, 0},
                       {100, 3, 1},   {-100, -3, 129}};
    for (const Case& c : cases) EXPECT_EQ(VectorAngle(c.x, c.y), c.angle) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(ProjectionParameter(5, 5, 0, 0, 10, 10), 0.5);
    EXPECT_GT(ProjectionParameter(20, 0, 0, 0, 10, 0), 1.0);
    EXPECT_DOUBLE_EQ(ProjectionParameter(3, 4, 2, 2, 2, 2), 0.0);
}

// A 300 x 200 frame at (20, 10) over an analysis copy of aw x ah.
struct Editor {
    explicit Editor(int aw = 150, int ah = 100) {
        editor.SetFrame({20, 10, 300, 200, aw, ah});
        editor.Hover({0, 0});  // the cursor has been outside the frame once
    }
    // A gesture: press at the first point, drag through the rest, release.
    bool Gesture(std::initializer_list<FocusPoint> points) {
        editor.Hover(*points.begin());
        editor.Press(*points.begin());
        for (const FocusPoint& p : points) editor.Drag(p);
        return editor.Release();
    }
    bool Click(FocusPoint p) { return Gesture({p}); }
    FocusEditor editor;
};

// The screen ellipse with semi-axes a, b turned by angle (screen, y down).
std::vector<FocusPoint> Ellipse(int cx, int cy, double a, double b, double angle, int points = 200) {
    std::vector<FocusPoint> stroke;
    for (int i = 0; i < points; ++i) {
        const double t = 2 * std::numbers::pi * i / points;
        const double x = a * std::cos(t), y = b * std::sin(t);
        stroke.push_back({static_cast<int>(std::lround(cx + x * std::cos(angle) - y * std::sin(angle))),
                          static_cast<int>(std::lround(cy + x * std::sin(angle) + y * std::cos(angle)))});
    }
    return stroke;
}

TEST(FocusEditor, AClickMakesATenPixelCircleAtTheClick) {
    Editor e;
    EXPECT_TRUE(e.Click({170, 110}));
    ASSERT_EQ(e.editor.Count(), 1);
    const FocusSpot& s = e.editor.Spots()[0];
    // Ten screen pixels are five analysis pixels at half scale.
    EXPECT_EQ(s.length, 5);
    EXPECT_EQ(s.width, 5);
    EXPECT_DOUBLE_EQ(s.angle, 0.0);
    EXPECT_DOUBLE_EQ(s.ratio, 1.0);
    EXPECT_EQ(s.centreX, 75);
    EXPECT_EQ(s.centreY, (10 + 200 - 1 - 110) / 2);  // rows from the bottom
    int left = 1000, right = -1000, top = 1000, bottom = -1000;
    for (const FocusPoint& p : e.editor.OutlineOf(0)) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    // Within the two screen pixels an analysis pixel covers.
    EXPECT_NEAR(right - left, 10, 2);
    EXPECT_NEAR(bottom - top, 10, 2);
    EXPECT_NEAR((left + right) / 2.0, 170, 2);
    EXPECT_NEAR((top + bottom) / 2.0, 110, 2);
}

TEST(FocusEditor, ADrawnEllipseIsFittedToItsAxes) {
    for (const double degrees : {0.0, 30.0, 100.0, 160.0}) {
        // One analysis pixel per screen pixel: the fit is measured in them.
        Editor e(300, 200);
        const std::vector<FocusPoint> stroke = Ellipse(170, 110, 80, 30, degrees * std::numbers::pi / 180);
        const FocusSpot s = e.editor.FitLoop(stroke, stroke[0]);
        EXPECT_NEAR(s.length, 160, 2) << degrees;
        EXPECT_NEAR(s.width, 60, 2) << degrees;
        EXPECT_NEAR(s.centreX, 150, 2) << degrees;
        EXPECT_NEAR(s.centreY, 99, 2) << degrees;
        // The axis' direction, either way along it.
        const double turn = std::remainder(s.angle - degrees * std::numbers::pi / 180, std::numbers::pi);
        EXPECT_NEAR(turn, 0, 0.05) << degrees;  // 256 directions, and near the apex many reach as far
        // The ends lie on the axis through the centre, as base reads them back.
        EXPECT_NEAR(std::hypot(s.x2 - s.x1, s.y2 - s.y1), s.length, 2) << degrees;
        EXPECT_NEAR((s.x1 + s.x2) / 2.0, s.centreX, 1) << degrees;
        EXPECT_NEAR((s.y1 + s.y2) / 2.0, s.centreY, 1) << degrees;
    }
}

TEST(FocusEditor, TheHitTestPrefersTheSmallerLoopAndItsHandles) {
    Editor e(300, 200);
    std::vector<FocusPoint> big = Ellipse(170, 110, 100, 60, 0);
    std::vector<FocusPoint> small = Ellipse(200, 110, 30, 30, 0);
    FocusSpot spots[2] = {e.editor.FitLoop(big, big[0]), e.editor.FitLoop(small, small[0])};
    e.editor.SetSpots(2, spots);
    const FocusEditor::Handles& handles = e.editor.HandlesOf(0);
    struct Case {
        FocusPoint at;
        int mode, spot;
        const char* what;
    } const cases[] = {
        {{200, 110}, kFocusMove, 1, "the small loop's middle, inside the big one's"},
        {{140, 110}, kFocusMove, 0, "the big loop's middle, away from the small one"},
        {{221, 110}, kFocusDraw, 1, "the small loop's middle ring draws, though the big one's middle is there"},
        {{170, 50}, kFocusHandle + 1, 0, "on the big loop's upper handle"},
        {{handles[0].x - 4, handles[0].y + 4}, kFocusHandle + 0, 0, "within 9 of its right handle"},
        {{170 + 71, 110 - 43}, kFocusRotate, 0, "on its rim away from the handles"},
        {{300, 200}, kFocusDraw, -1, "in the frame outside every loop"},
        {{10, 10}, kFocusOutside, -1, "outside the frame"},
    };
    for (const Case& c : cases) {
        const FocusEditor::Hit hit = e.editor.HitTest(c.at);
        EXPECT_EQ(hit.mode, c.mode) << c.what;
        if (c.spot >= 0) {
            EXPECT_EQ(hit.spot, c.spot) << c.what;
        }
    }
    // Equal areas: the earlier loop wins.
    FocusSpot twins[2] = {spots[1], spots[1]};
    e.editor.SetSpots(2, twins);
    EXPECT_EQ(e.editor.HitTest({200, 110}).spot, 0);
    // Until the cursor has once left the frame nothing is armed.
    FocusEditor fresh;
    fresh.SetFrame(e.editor.Frame());
    EXPECT_EQ(fresh.HitTest({170, 110}).mode, kFocusUnarmed);
    // A flat loop of a stored file (ratio 0) is still hit, never NaN.
    FocusSpot flat = spots[0];
    flat.ratio = 0;
    e.editor.SetSpots(1, &flat);
    EXPECT_EQ(e.editor.HitTest({170, 110}).mode, kFocusMove);
}

TEST(FocusEditor, HandlesSizeAnAxisAroundTheCentreAndNeverBelowTheSmallest) {
    Editor e(300, 200);
    std::vector<FocusPoint> loop = Ellipse(170, 110, 60, 30, 0);
    FocusSpot spot = e.editor.FitLoop(loop, loop[0]);
    e.editor.SetSpots(1, &spot);
    const FocusSpot before = e.editor.Spots()[0];
    const FocusPoint right = e.editor.HandlesOf(0)[0];
    // To the centre: an axis of 10 or less changes nothing.
    EXPECT_FALSE(e.Gesture({right, {175, 110}, {172, 110}}));
    EXPECT_EQ(e.editor.Spots()[0].length, before.length);
    EXPECT_EQ(e.editor.Spots()[0].x1, before.x1);
    // Outwards: the long axis grows on both sides, the centre and width stay.
    EXPECT_TRUE(e.Gesture({right, {right.x + 20, right.y + 7}}));
    const FocusSpot& longer = e.editor.Spots()[0];
    EXPECT_NEAR(longer.length, before.length + 40, 2);
    EXPECT_EQ(longer.width, before.width);
    EXPECT_EQ(longer.centreX, before.centreX);
    EXPECT_EQ(longer.centreY, before.centreY);
    EXPECT_NEAR((longer.x1 + longer.x2) / 2.0, before.centreX, 1);
    EXPECT_DOUBLE_EQ(longer.ratio, double(longer.width) / longer.length);
    // The upper handle sizes the short axis.
    const FocusPoint top = e.editor.HandlesOf(0)[1];
    EXPECT_TRUE(e.Gesture({top, {top.x, top.y - 10}}));
    EXPECT_NEAR(e.editor.Spots()[0].width, before.width + 20, 2);
    EXPECT_NEAR(e.editor.Spots()[0].length, before.length + 40, 2);
}

TEST(FocusEditor, MovingTurnsAndMovingOffThePictureDeletes) {
    Editor e;  // half scale
    std::vector<FocusPoint> loop = Ellipse(170, 110, 40, 20, 0);
    FocusSpot spot = e.editor.FitLoop(loop, loop[0]);
    e.editor.SetSpots(1, &spot);
    const FocusSpot before = e.editor.Spots()[0];
    // Moved by 20 x 10 screen pixels: 10 x 5 analysis pixels, rows upwards.
    EXPECT_TRUE(e.Gesture({{170, 110}, {190, 100}}));
    EXPECT_EQ(e.editor.Spots()[0].centreX, before.centreX + 10);
    EXPECT_EQ(e.editor.Spots()[0].centreY, before.centreY + 5);
    EXPECT_EQ(e.editor.Spots()[0].x1, before.x1 + 10);
    // Turned a quarter about its centre by the rim.
    const FocusSpot moved = e.editor.Spots()[0];
    const FocusPoint rim = {190 + 30, 100 + 13};
    e.editor.Hover(rim);
    ASSERT_EQ(e.editor.HitMode(), kFocusRotate);
    e.editor.Press(rim);
    e.editor.Drag({190 - 13, 100 + 30});
    EXPECT_TRUE(e.editor.Release());
    const FocusSpot& turned = e.editor.Spots()[0];
    EXPECT_NEAR(turned.angle - moved.angle, std::numbers::pi / 2, 0.1);
    EXPECT_EQ(turned.centreX, moved.centreX);
    EXPECT_EQ(turned.length, moved.length);
    EXPECT_NEAR(std::hypot(turned.x2 - turned.x1, turned.y2 - turned.y1), turned.length, 2);
    // Dragged wholly off the picture and back: kept; off at the release: gone.
    e.editor.Hover({190, 100});
    e.editor.Press({190, 100});
    e.editor.Drag({-200, 100});
    EXPECT_TRUE(e.editor.DragOutside());
    e.editor.Drag({200, 100});
    EXPECT_FALSE(e.editor.DragOutside());
    e.editor.Release();
    EXPECT_EQ(e.editor.Count(), 1);
    EXPECT_TRUE(e.Gesture({{200, 100}, {200, 600}}));
    EXPECT_EQ(e.editor.Count(), 0);
}

TEST(FocusEditor, TheEighthPointIsTheLast) {
    Editor e;
    for (int i = 0; i < kMaxFocusSpots; ++i) EXPECT_TRUE(e.Click({40 + 30 * i, 30}));
    EXPECT_TRUE(e.editor.Full());
    e.editor.Hover({170, 150});
    EXPECT_EQ(e.editor.HitMode(), kFocusDraw);
    e.editor.Press({170, 150});
    EXPECT_FALSE(e.editor.Drag({180, 160}));
    EXPECT_TRUE(e.editor.Stroke().empty()) << "no stroke is recorded";
    EXPECT_FALSE(e.editor.Release());
    EXPECT_EQ(e.editor.Count(), kMaxFocusSpots);
    // Removing all empties the editor; a stroke holds at most 1000 points.
    EXPECT_TRUE(e.editor.RemoveAll());
    EXPECT_FALSE(e.editor.RemoveAll());
    e.editor.Hover({21, 11});
    e.editor.Press({21, 11});
    for (int i = 0; i < 1200; ++i) e.editor.Drag({21 + i % 290, 11 + i / 290});
    EXPECT_EQ(static_cast<int>(e.editor.Stroke().size()), FocusEditor::kLongestStroke);
    EXPECT_TRUE(e.editor.Release());
    EXPECT_EQ(e.editor.Count(), 1);
}

TEST(FocusEditor, AFrameEmptiedDuringAGestureEndsItWithoutAChange) {
    // Each gesture, pressed on a usable frame, then a layout leaves the frame
    // (or the analysis copy) empty before the drag and the release.
    const FocusPoint middle{170, 110};
    const std::pair<FocusPoint, int> presses[] = {
        {middle, kFocusMove}, {{230, 110}, kFocusHandle}, {{212, 138}, kFocusRotate}, {{60, 40}, kFocusDraw}};
    for (const FocusFrame empty : {FocusFrame{20, 10, 0, 0, 150, 100}, FocusFrame{20, 10, 300, 200, 0, 0}}) {
        for (const auto& [at, mode] : presses) {
            Editor e;
            const std::vector<FocusPoint> loop = Ellipse(middle.x, middle.y, 60, 40, 0);
            e.editor.Hover(loop.front());
            e.editor.Press(loop.front());
            for (const FocusPoint& p : loop) e.editor.Drag(p);
            ASSERT_TRUE(e.editor.Release());
            e.editor.Hover(at);
            ASSERT_EQ(e.editor.HitMode(), mode) << at.x << "," << at.y;
            e.editor.Press(at);
            e.editor.SetFrame(empty);
            EXPECT_FALSE(e.editor.Drag({at.x + 15, at.y + 20}));
            EXPECT_FALSE(e.editor.Release());
            EXPECT_FALSE(e.editor.Dragging());
            EXPECT_EQ(e.editor.Count(), 1);
            (void)e.editor.FitLoop({}, at);  // no geometry is asked of an empty frame
        }
    }
}

}  // namespace
}  // namespace canvora::host
