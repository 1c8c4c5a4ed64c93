// Where a view puts its picture in Full and Actual mode, and the sizes its
// window is fitted to.
#include <gtest/gtest.h>

#include "launcher/core/view_layout.h"

namespace canvora::launcher {

std::ostream& operator<<(std::ostream& out, const LayoutRect& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
std::ostream& operator<<(std::ostream& out, const PictureSize& s) { return out << s.width << " x " << s.height; }

namespace {

TEST(ViewLayout, FitRectAspectTakesTheLargestCentredPartOfTheAspect) {
    struct Case {
        LayoutRect rect;
        int w, h;
        LayoutRect fitted;
    };
    const Case cases[] = {
        {{0, 0, 400, 400}, 1000, 500, {0, 100, 400, 300}},  // wider picture: bands above and below
        {{0, 0, 400, 400}, 500, 1000, {100, 0, 300, 400}},  // taller picture: bands left and right
        {{10, 20, 110, 70}, 2, 1, {10, 20, 110, 70}},       // the same aspect: the whole rectangle
        {{0, 0, 3, 1000}, 1000, 1, {0, 499, 3, 500}},       // a side never drops below 1
        {{0, 0, 0, 10}, 4, 3, {0, 0, 0, 10}},               // empty: unchanged
        {{0, 0, 40, 30}, 0, 3, {0, 0, 40, 30}},             // no aspect: unchanged
    };
    for (const Case& c : cases) EXPECT_EQ(FitRectAspect(c.rect, c.w, c.h), c.fitted) << c.rect;
}

TEST(ViewLayout, FullModeFillsTheBandsBesideThePicture) {
    // 1000 x 500 in a 400 x 400 client: rI = 2, rC = 1, K = 250, v = 125.
    const FullLayout wide = LayOutFull(1000, 500, 400, 400);
    EXPECT_EQ(wide.picture, (LayoutRect{0, 125, 1000, 375}));
    EXPECT_EQ(wide.bands[0], (LayoutRect{0, 0, 1000, 125}));
    EXPECT_EQ(wide.bands[1], (LayoutRect{0, 375, 1000, 500}));
    EXPECT_EQ(wide.displayed, (LayoutRect{0, 100, 400, 300}));

    // 500 x 1000 in 400 x 400: the bands stand left and right (J = 250, u = 125).
    const FullLayout tall = LayOutFull(500, 1000, 400, 400);
    EXPECT_EQ(tall.picture, (LayoutRect{125, 0, 375, 1000}));
    EXPECT_EQ(tall.bands[0], (LayoutRect{0, 0, 125, 1000}));
    EXPECT_EQ(tall.bands[1], (LayoutRect{375, 0, 500, 1000}));
    EXPECT_EQ(tall.displayed, (LayoutRect{100, 0, 300, 400}));

    // No client, no layout.
    EXPECT_TRUE(LayOutFull(1000, 500, 0, 400).displayed.IsEmpty());
}

TEST(ViewLayout, FullModeDrawsFromAReducedCopyOnlyWhenThePictureIsShownSmaller) {
    const FullLayout wide = LayOutFull(1000, 500, 400, 400);
    EXPECT_EQ(FullPreviewSize(wide, 1000, 500, 400, 400), (PictureSize{400, 200}));
    // At device pixels: a 2x screen makes the copy twice as large.
    EXPECT_EQ(FullPreviewSize(wide, 1000, 500, 800, 800), (PictureSize{800, 400}));
    // Enough device pixels for the whole picture: drawn from the picture.
    EXPECT_EQ(FullPreviewSize(wide, 1000, 500, 2000, 2000), std::nullopt);
    // A picture smaller than the client is enlarged straight from the picture.
    const FullLayout small = LayOutFull(100, 50, 400, 400);
    EXPECT_EQ(FullPreviewSize(small, 100, 50, 400, 400), std::nullopt);
}

TEST(ViewLayout, ActualModeShowsTheScrolledPartWithRowsFromTheBottom) {
    struct Case {
        int w, h, cw, ch, px, py;
        LayoutRect source, target;
    };
    const Case cases[] = {
        // Larger both ways: columns from px, stored rows h - ch - py .. h - py.
        {300, 200, 100, 50, 20, 30, {20, 120, 120, 170}, {0, 0, 100, 50}},
        {300, 200, 100, 50, 0, 0, {0, 150, 100, 200}, {0, 0, 100, 50}},
        {300, 200, 100, 50, 200, 150, {200, 0, 300, 50}, {0, 0, 100, 50}},
        // Narrower than the client: the whole width at the left, whatever px says.
        {80, 200, 100, 50, 7, 10, {0, 140, 80, 190}, {0, 0, 80, 50}},
        // Smaller both ways: the whole picture at the top left.
        {80, 40, 100, 50, 0, 0, {0, 0, 80, 40}, {0, 0, 80, 40}},
    };
    for (const Case& c : cases) {
        const ActualLayout layout = LayOutActual(c.w, c.h, c.cw, c.ch, c.px, c.py);
        EXPECT_EQ(layout.source, c.source) << c.w << " x " << c.h << " at " << c.px << ", " << c.py;
        EXPECT_EQ(layout.target, c.target) << c.w << " x " << c.h << " at " << c.px << ", " << c.py;
    }
    // The displayed rectangle is the logical picture through the mapping: the client.
    EXPECT_EQ(LayOutActual(300, 200, 100, 50, 0, 0).displayed, (LayoutRect{0, 0, 100, 50}));
}

TEST(ViewLayout, TheSelectionFrameRunsThroughTheLastSelectedPixels) {
    // Actual mode: the picture rectangle is the picture.
    EXPECT_EQ(SelectionFrame({0, 0, 100, 50}, 100, 50, {10, 5, 20, 15}), (LayoutRect{10, 5, 19, 14}));
    // Full mode: the top-left quarter of 1000 x 500 in the picture rectangle of a square client.
    EXPECT_EQ(SelectionFrame({0, 125, 1000, 375}, 1000, 500, {0, 0, 500, 250}), (LayoutRect{0, 125, 499, 249}));
    // And on to the client: x * 400 / 1000, y * 400 / 500.
    EXPECT_EQ(LogicalToClient({0, 125, 499, 249}, 1000, 500, 400, 400), (LayoutRect{0, 100, 199, 199}));
}

TEST(ViewLayout, ZoomFollowsTheSideThePictureSpans) {
    const FullLayout wide = LayOutFull(1000, 500, 400, 400);  // spans the width
    EXPECT_DOUBLE_EQ(ZoomPercent(true, wide.displayed, 1000, 500, 400, 400), 40.0);
    const FullLayout tall = LayOutFull(500, 1000, 400, 400);  // spans the height
    EXPECT_DOUBLE_EQ(ZoomPercent(true, tall.displayed, 500, 1000, 400, 400), 40.0);
    EXPECT_DOUBLE_EQ(ZoomPercent(false, wide.displayed, 1000, 500, 400, 400), 100.0);
    EXPECT_EQ(KeepZoomSize(1000, 500, 40.0), (PictureSize{400, 200}));
    EXPECT_EQ(KeepZoomSize(333, 333, 33.3), (PictureSize{110, 110}));  // truncated
}

TEST(ViewLayout, FitWindowSizes) {
    // Full mode: a picture larger than the MDI client fits the frame's client.
    EXPECT_EQ(FullFitSize(2000, 1000, 800, 600, 790, 560), (PictureSize{790, 395}));
    EXPECT_EQ(FullFitSize(1000, 2000, 800, 600, 790, 560), (PictureSize{280, 560}));
    // One that fits the MDI client keeps its size.
    EXPECT_EQ(FullFitSize(300, 200, 800, 600, 790, 560), (PictureSize{300, 200}));
    // No picture, no size.
    EXPECT_EQ(FullFitSize(0, 200, 800, 600, 790, 560), (PictureSize{}));

    // Fitting the parent: exactly, or with shrinkOnly only the sides larger than the extent.
    EXPECT_EQ(ResizeClientToFit({500, 300}, {400, 400}, false), (PictureSize{400, 400}));
    EXPECT_EQ(ResizeClientToFit({500, 300}, {400, 400}, true), (PictureSize{400, 300}));
    EXPECT_EQ(ResizeClientToFit({300, 300}, {400, 400}, true), (PictureSize{300, 300}));
}

TEST(ViewLayout, ActualFramesGrowByTheirDecorationWhereItFits) {
    // A frame with a 10 x 30 border and 16-pixel scroll bars around a picture view.
    const PictureSize decoration{10, 30};
    const auto clientOf = [&](PictureSize content) {
        return [=](PictureSize frame) { return ScrollViewClient(frame, decoration, 16, content); };
    };
    // 2000 x 300 in 800 x 600: held to 800 wide; its height grows by the border and
    // the horizontal bar; the width would not fit any more.
    EXPECT_EQ(ActualFrameSize(2000, 300, 800, 600, clientOf({2000, 300})), (PictureSize{800, 346}));
    // Too large both ways: nothing more fits.
    EXPECT_EQ(ActualFrameSize(2000, 2000, 800, 600, clientOf({2000, 2000})), (PictureSize{800, 600}));
}

TEST(ViewLayout, ScrollBarsAppearWhereTheContentOverflows) {
    const PictureSize none{0, 0};
    EXPECT_EQ(ScrollViewClient({200, 100}, none, 10, {150, 80}), (PictureSize{200, 100}));
    EXPECT_EQ(ScrollViewClient({200, 100}, none, 10, {250, 80}), (PictureSize{200, 90}));
    // The horizontal bar takes the room the height needed: both bars.
    EXPECT_EQ(ScrollViewClient({200, 100}, none, 10, {250, 95}), (PictureSize{190, 90}));
    // The vertical bar makes the width overflow too.
    EXPECT_EQ(ScrollViewClient({200, 100}, none, 10, {195, 150}), (PictureSize{190, 90}));
    EXPECT_EQ(ScrollViewClient({200, 100}, {20, 30}, 10, {10, 10}), (PictureSize{180, 70}));
}

TEST(ViewLayout, NewWindowsCascadeAndStartAgainAtTheTopLeft) {
    // 24-pixel steps in 800 x 500: room for 250 / 24 = 10 places.
    EXPECT_EQ(CascadePosition(0, 24, 800, 500), (PictureSize{0, 0}));
    EXPECT_EQ(CascadePosition(3, 24, 800, 500), (PictureSize{72, 72}));
    EXPECT_EQ(CascadePosition(10, 24, 800, 500), (PictureSize{0, 0}));
    EXPECT_EQ(CascadePosition(11, 24, 800, 500), (PictureSize{24, 24}));
    // A client too small for a second place keeps every window at the top left.
    EXPECT_EQ(CascadePosition(5, 24, 40, 40), (PictureSize{0, 0}));
}

TEST(ViewLayout, ActualReturnsToItsScrollPositionOnlyInAnUnchangedWindow) {
    const PictureSize view{300, 200};
    EXPECT_EQ(ReturnScroll({40, 50}, 1000, 800, view, view), (PictureSize{40, 50}));
    EXPECT_EQ(ReturnScroll({40, 50}, 1000, 800, {301, 200}, view), std::nullopt);
    EXPECT_EQ(ReturnScroll({-1, -1}, 1000, 800, view, view), std::nullopt);
    EXPECT_EQ(ReturnScroll({1000, 50}, 1000, 800, view, view), std::nullopt);  // outside the picture
}

}  // namespace
}  // namespace canvora::launcher
