// The main window comes back on the desktop whatever position was stored.
#include <gtest/gtest.h>

#include "launcher/core/window_placement.h"

namespace canvora::launcher {
namespace {

TEST(WindowPlacement, TheStoredRectangleIsHeldOnAScreen) {
    const std::vector<WindowRect> one = {{0, 0, 1920, 1080}};
    struct Case {
        const char* what;
        WindowRect stored, placed;
    };
    const Case cases[] = {
        {"on screen", {100, 50, 800, 600}, {100, 50, 800, 600}},
        {"off the right", {5000, 50, 800, 600}, {1888, 50, 800, 600}},
        {"off the bottom", {100, 3000, 800, 600}, {100, 1048, 800, 600}},
        {"negative", {-700, -40, 800, 600}, {0, 0, 800, 600}},
        {"far negative", {-100000, -100000, 640, 400}, {0, 0, 640, 400}},
        {"too large", {300, 200, 4000, 3000}, {0, 0, 1920, 1080}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceMainWindow(c.stored, one), c.placed) << c.what;
}

TEST(WindowPlacement, AWindowOnAScreenThatIsGoneComesToTheNearestOne) {
    // The primary and a second screen to its right, below its top.
    const std::vector<WindowRect> two = {{0, 0, 1920, 1080}, {1920, 200, 1280, 1024}};
    // On the second screen: kept there.
    EXPECT_EQ(PlaceMainWindow({2000, 300, 800, 600}, two), (WindowRect{2000, 300, 800, 600}));
    // Above the second screen's top, overlapping it most: held to its top.
    EXPECT_EQ(PlaceMainWindow({2500, 100, 800, 600}, two), (WindowRect{2500, 200, 800, 600}));
    // Saved on a third screen that is gone: onto the primary.
    EXPECT_EQ(PlaceMainWindow({4000, 0, 800, 600}, two), (WindowRect{1888, 0, 800, 600}));
    // No screens known: unchanged.
    EXPECT_EQ(PlaceMainWindow({-50, -50, 10, 10}, {}), (WindowRect{-50, -50, 10, 10}));
}

}  // namespace
}  // namespace canvora::launcher
