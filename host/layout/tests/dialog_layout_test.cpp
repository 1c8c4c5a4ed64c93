#include "host/layout/dialog_layout.h"
#include "host/layout/fit_font.h"
#include "host/layout/settle_delay.h"

#include <gtest/gtest.h>

namespace canvora::host {
namespace {

void ExpectRect(ImageRect a, int l, int t, int r, int b) {
    EXPECT_EQ(a.left, l);
    EXPECT_EQ(a.top, t);
    EXPECT_EQ(a.right, r);
    EXPECT_EQ(a.bottom, b);
}

TEST(FitFontHeight, ScalesTheProbeHeightWithinTheLimits) {
    struct Case {
        int textWidth, textHeight, rectWidth, rectHeight, height;
    } const cases[] = {
        {100, 20, 200, 20, 24},     // twice as wide, as high: the probe height
        {100, 20, 50, 40, 12},      // half as wide
        {100, 20, 10, 2, 5},        // too small: the minimum
        {100, 20, 10000, 1000, 100},  // huge: the maximum
        {0, 20, 200, 20, 24},       // nothing measured
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitFontHeight(c.textWidth, c.textHeight, c.rectWidth, c.rectHeight, 5, 100), c.height)
            << c.rectWidth << "x" << c.rectHeight;
}

TEST(MainLayout, ControlsScaleFromTheDesignAndTheColumnCentres) {
    ExpectRect(ScaleDesignRect({10, 20, 60, 40}, {0, 0, 400, 300}, 800, 600), 20, 40, 120, 80);
    ExpectRect(ScaleDesignRect({10, 20, 60, 40}, {0, 0, 0, 0}, 800, 600), 0, 0, 0, 0);
    // Centred between the preview (right 500) and the client's right: 500 + (1000 - 40 - 500 + 20) / 2 = 740.
    EXPECT_EQ(RightColumnShift(500, 1000, 1000, 40, 20, 700), 40);
    // Never left of 59 % of the width.
    EXPECT_EQ(RightColumnShift(100, 1000, 1000, 900, 0, 500), 90);
    EXPECT_EQ(PreviewHighlightThickness({0, 0, 200, 100}), 3);
    EXPECT_EQ(PreviewHighlightThickness({0, 0, 500, 1500}), 15);
}

TEST(MainLayout, SizingKeepsTheDesignAspect) {
    const ImageRect design{0, 0, 400, 300};
    const WindowFrame frame{8, 50};
    const ImageRect screen{0, 0, 1280, 900};
    // A side edge: width 500 gives height 50 + 300 x 492 / 400 = 419, centred on the old middle 300.
    ExpectRect(SizeMainWindow({100, 100, 600, 500}, SizingEdge::Right, design, frame, screen), 100, 91, 600, 510);
    // The bottom edge: height 419 gives width 500, around the old middle 350.
    ExpectRect(SizeMainWindow({100, 100, 600, 519}, SizingEdge::Bottom, design, frame, screen), 100, 100, 600, 519);
    ExpectRect(SizeMainWindow({0, 100, 700, 519}, SizingEdge::TopLeft, design, frame, screen), 200, 100, 700, 519);
    // Too high for the screen: the screen's height, the width derived back.
    ExpectRect(SizeMainWindow({0, 0, 1300, 500}, SizingEdge::Right, design, frame, screen), 0, -200, 1141, 700);
}

TEST(MainLayout, ASettledResizeTakesTheDesignAspectOnce) {
    const ImageRect design{0, 0, 400, 300};
    const WindowFrame frame{8, 50};
    const ImageRect screen{0, 0, 1280, 900};
    struct Case {
        ImageRect window;
        int oldWidth, oldHeight;
        ImageRect settled;
    } const cases[] = {
        // The width alone (from 408): height 50 + 300 x 492 / 400 = 419, centred on the old middle.
        {{100, 100, 600, 400}, 408, 300, {100, 41, 600, 460}},
        // The height too: width 8 + 400 x 369 / 300 = 500 from the left edge, the top kept.
        {{100, 100, 300, 519}, 408, 350, {100, 100, 600, 519}},
        // Within a pixel of the aspect: as it is, so the snap does not repeat.
        {{100, 100, 601, 519}, 408, 350, {100, 100, 601, 519}},
        // Wider than the screen allows: the screen's width, the height derived back.
        {{0, 0, 1280, 1200}, 1280, 800, {0, 0, 1280, 1004}},
    };
    for (const Case& c : cases) {
        const ImageRect r = SettleMainWindow(c.window, c.oldWidth, c.oldHeight, design, frame, screen);
        ExpectRect(r, c.settled.left, c.settled.top, c.settled.right, c.settled.bottom);
    }
}

TEST(AdjustLayout, ThePreviewFrameFillsTheAreaAtTheAnalysisAspect) {
    // Area 900 - 32 - 16 - 300 = 552 by 600 - 16 - 39 = 545; 4 : 3 inside is 552 x 414.
    ExpectRect(AdjustPreviewFrame(900, 600, 8, 16, 39, 300, 400, 300), 16, 73, 568, 487);
}

TEST(SettleDelay, WaitsItsOwnLengthOnTheMonotonicClock) {
    using namespace std::chrono_literals;
    SettleDelay delay(100ms);
    const auto t0 = SettleDelay::Clock::time_point{} + 5s;
    EXPECT_FALSE(delay.TakeIfSettled(t0 + 1s));  // nothing requested
    delay.Restart(t0);
    EXPECT_FALSE(delay.TakeIfSettled(t0 + 99ms));
    delay.Restart(t0 + 50ms);  // a new request starts the wait again
    EXPECT_FALSE(delay.TakeIfSettled(t0 + 120ms));
    EXPECT_TRUE(delay.TakeIfSettled(t0 + 150ms));
    EXPECT_FALSE(delay.TakeIfSettled(t0 + 300ms));  // once
}

}  // namespace
}  // namespace canvora::host
