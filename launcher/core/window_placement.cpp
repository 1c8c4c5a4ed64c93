/*
 * Brings a stored window rectangle back onto a present screen. PlaceMainWindow first picks one
 * screen by corner or overlap, then holds each axis on it separately, so the size is settled
 * before the position is clamped.
 */
#include "launcher/core/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace canvora::launcher {

namespace {

bool Holds(const WindowRect& screen, int x, int y) {
    return x >= screen.x && y >= screen.y && x - screen.x < screen.width && y - screen.y < screen.height;
}

std::int64_t OverlapArea(const WindowRect& a, const WindowRect& b) {
    // Edges are summed in 64 bits, as a stored position plus its size may exceed int.
    const std::int64_t w = std::min<std::int64_t>(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width) -
                           std::max(a.x, b.x);
    const std::int64_t h = std::min<std::int64_t>(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height) -
                           std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

const WindowRect& ChooseScreen(const WindowRect& window, const std::vector<WindowRect>& screens) {
    for (const WindowRect& screen : screens)
        if (Holds(screen, window.x, window.y)) return screen;
    // The list must not be empty, which PlaceMainWindow ensures. Only a strictly larger overlap
    // replaces the choice, so ties go to the earlier screen.
    const WindowRect* best = &screens.front();
    std::int64_t bestArea = 0;
    for (const WindowRect& screen : screens) {
        const std::int64_t area = OverlapArea(window, screen);
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    return *best;
}

// One axis: position and length held on the screen's span.
void HoldAxis(int& position, int& length, int start, int span) {
    if (length > span) {
        length = span;
        position = start;
    }
    // On a span from 0 to 1920 a position of 2500 comes back to 1888. A span shorter than the
    // margin leaves only its start, which keeps the clamp's limits in order.
    const int last = start + std::max(0, span - kVisibleMargin);
    position = std::clamp(position, start, last);
}

}  // namespace

WindowRect PlaceMainWindow(const WindowRect& stored, const std::vector<WindowRect>& screens) {
    if (screens.empty()) return stored;
    const WindowRect& screen = ChooseScreen(stored, screens);
    WindowRect out = stored;
    HoldAxis(out.x, out.width, screen.x, screen.width);
    HoldAxis(out.y, out.height, screen.y, screen.height);
    return out;
}

}  // namespace canvora::launcher
