// Where the main window comes back at start-up: the stored normal rectangle
// held on the desktop, so a window saved on a screen that is gone, or at a
// negative position, is reachable again.
#pragma once

#include <vector>

namespace canvora::launcher {

// How much of the window's top-left corner must stay on a screen.
inline constexpr int kVisibleMargin = 32;

// A rectangle as a position and a size.
struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

// The stored rectangle placed on one of the screens (their available
// rectangles; the first is the primary): on the screen that holds the
// window's top-left corner, else on the screen it overlaps most, else on the
// primary. There a side larger than the screen's becomes the screen's and
// starts at its edge, and the position is held so that at least
// kVisibleMargin pixels of the top-left corner stay on the screen: at most
// 32 from the right and bottom edges, never above or left of the screen.
// Without screens the rectangle comes back unchanged.
WindowRect PlaceMainWindow(const WindowRect& stored, const std::vector<WindowRect>& screens);

}  // namespace canvora::launcher
