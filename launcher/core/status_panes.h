// What the main window's status bar shows: the progress bar over its first
// pane, and the texts of the four panes that describe the active view.
#pragma once

#include <optional>
#include <string>

#include "launcher/core/view_layout.h"

namespace canvora::launcher {

inline constexpr int kStatusPaneCount = 5;
// The bar's colour: the design's COLORREF 0xFF8000, red in the low byte.
inline constexpr int kProgressRed = 0x00, kProgressGreen = 0x80, kProgressBlue = 0xFF;

// The bar drawn over a pane of rectangle pane at percent (held to 0..100):
// (L + 2, T + 2, L + (R - L) x percent / 100 - 2, B - 2). Nothing at 0, and
// nothing while that right edge is not right of the left one (a few percent
// of a narrow pane), so a bar never runs backwards.
std::optional<LayoutRect> ProgressBarRect(const LayoutRect& pane, int percent);

// The active view as panes 1 to 4 describe it.
struct ViewStatus {
    std::string painterName;     // empty without painters
    std::string painterCaption;
    int width = 0;
    int height = 0;
    bool full = false;
    double zoomPercent = 100.0;
    ImageRect selection{};
};

struct StatusTexts {
    std::string painter;    // pane 1: "%s  (%s)", name and caption
    std::string size;       // pane 2: "%d x %d"
    std::string zoom;       // pane 3: "Full  %d%%" or "Actual"
    std::string selection;  // pane 4: "All" or "%d x %d (%d, %d)"
    bool operator==(const StatusTexts&) const = default;
};
StatusTexts DescribeView(const ViewStatus& view);

// Pane 0's hint over a picture: "Drag to scroll image." where a drag
// scrolls, the Shift hint always, then what a pending paste (overlay 1) or
// text (overlay 2) waits for, joined with a space.
std::string ViewHint(bool dragScrolls, int overlayMode);
// Pane 4 while a band is drawn: its size and corner, "%d x %d (%d, %d)".
std::string BandText(int left, int top, int right, int bottom);

}  // namespace canvora::launcher
