/*
 * Checks how the placement functions turn a stored position and size into a rectangle inside one
 * work area, 1280 by 900 pixels with its top at 30. The saved values are left, top, width and
 * height, while the results are compared as four edges. The tests differ in whether the stored
 * position counts and in what replaces a missing size.
 */
#include "host/layout/saved_window.h"

#include <gtest/gtest.h>

namespace canvora::host {
namespace {

struct Expected {
    int left, top, right, bottom;
};

void ExpectRect(ImageRect actual, Expected e, const char* what) {
    EXPECT_EQ(actual.left, e.left) << what;
    EXPECT_EQ(actual.top, e.top) << what;
    EXPECT_EQ(actual.right, e.right) << what;
    EXPECT_EQ(actual.bottom, e.bottom) << what;
}

// A work area below a 30-pixel panel, as on many desktops.
constexpr ImageRect kWork{0, 30, 1280, 930};

// A missing height discards the stored width too: 640 by 0 gives the same 853 by 600 as no size.
// The minimum beats the share, so 900 by 700 is centred at (1280 - 900) / 2 = 190 and 30 + (900 -
// 700) / 2 = 130.
TEST(SavedWindow, ThePainterChooserOpensCentredAtItsSizeOrAShareOfTheScreen) {
    struct Case {
        const char* what;
        SavedWindow saved;
        int minWidth, minHeight;
        Expected rect;
    } const cases[] = {
        {"larger than the screen", {10, 10, 2000, 500}, 300, 300, {0, 30, 1280, 930}},
        {"no size: two thirds", {0, 0, 0, 0}, 300, 300, {213, 180, 1066, 780}},
        {"no height", {0, 0, 640, 0}, 300, 300, {213, 180, 1066, 780}},
        {"no size, larger minimum", {0, 0, 0, 0}, 900, 700, {190, 130, 1090, 830}},
        {"a stored size, position ignored", {5000, -5000, 640, 480}, 300, 300, {320, 240, 960, 720}},
    };
    for (const Case& c : cases)
        ExpectRect(PlaceCentredWindow(c.saved, kWork, c.minWidth, c.minHeight, {2, 3}), c.rect, c.what);
}

// A width of 1281 is one pixel too many and yields the whole area. A size that fits is kept and
// the position moves instead: 1000 + 640 passes 1280, so left becomes 640.
TEST(SavedWindow, TheMaterialChooserAndAdjustDialogKeepTheirPositionOnTheScreen) {
    struct Case {
        const char* what;
        SavedWindow saved;
        Expected rect;
    } const cases[] = {
        {"larger than the screen", {100, 100, 1281, 400}, {0, 30, 1280, 930}},
        {"no size: half", {100, 100, 0, 0}, {320, 255, 960, 705}},
        {"in place", {100, 200, 640, 480}, {100, 200, 740, 680}},
        {"off the right and above", {1000, -50, 640, 480}, {640, 30, 1280, 510}},
        {"on a screen that is gone", {-3000, 5000, 640, 480}, {0, 450, 640, 930}},
    };
    for (const Case& c : cases) ExpectRect(PlaceStoredWindow(c.saved, kWork, 300, 300, {1, 2}), c.rect, c.what);
}

// Moving a window back on the screen leaves fit false; replacing its size sets it.
TEST(SavedWindow, TheMainDialogIsFittedWhenItTakesTheScreenOrHalfOfIt) {
    ClientPlacement p = PlaceMainClient({-20, -20, 640, 480}, kWork);
    ExpectRect(p.client, {0, 30, 640, 510}, "negative position");
    EXPECT_FALSE(p.fit);
    p = PlaceMainClient({0, 0, 5000, 480}, kWork);
    ExpectRect(p.client, {0, 30, 1280, 930}, "larger than the screen");
    EXPECT_TRUE(p.fit);
    p = PlaceMainClient({0, 0, 0, 480}, kWork);
    ExpectRect(p.client, {320, 255, 960, 705}, "no size");
    EXPECT_TRUE(p.fit);
}

}  // namespace
}  // namespace canvora::host
