/*
 * Builds what the status bar shows from plain values: the progress bar's rectangle, the texts for
 * the active view, the hint and the size of a band being drawn. Nothing is kept between calls, and
 * the wording comes from StringText.
 */
#include "launcher/core/status_panes.h"

#include <algorithm>
#include <cstdint>

#include "launcher/core/message_text.h"

namespace canvora::launcher {

// A pane 200 wide with its left at 0 reaches 100 at 50 percent, so the bar spans 2 to 98. At 1
// percent the reach is 2 and the right edge would be 0, left of the start, so there is no bar.
std::optional<LayoutRect> ProgressBarRect(const LayoutRect& pane, int percent) {
    percent = std::clamp(percent, 0, 100);
    if (percent == 0) return std::nullopt;
    const int reach = static_cast<int>(std::int64_t{pane.Width()} * percent / 100);
    const LayoutRect bar{pane.left + 2, pane.top + 2, pane.left + reach - 2, pane.bottom - 2};
    if (bar.IsEmpty()) return std::nullopt;
    return bar;
}

StatusTexts DescribeView(const ViewStatus& v) {
    StatusTexts out;
    // Without a painter the text stays empty, rather than showing the pattern with blank names.
    if (!v.painterName.empty()) out.painter = StringText(strings::kPainterPane, {v.painterName, v.painterCaption});
    out.size = StringText(strings::kImageSizePane, {v.width, v.height});
    // The zoom is truncated, not rounded: 66.7 is shown as 66.
    out.zoom = v.full ? StringText(strings::kFullZoom, {static_cast<int>(v.zoomPercent)})
                      : StringText(strings::kActualZoom);
    const ImageRect& s = v.selection;
    out.selection = IsWholePicture(s, v.width, v.height)
                        ? StringText(strings::kWholeSelection)
                        : StringText(strings::kSelectionPane, {s.Width(), s.Height(), s.left, s.top});
    return out;
}

// Any overlayMode other than 1 or 2 adds nothing after the Shift hint.
std::string ViewHint(bool dragScrolls, int overlayMode) {
    std::string hint;
    if (dragScrolls) hint = StringText(strings::kDragScrollHint) + " ";
    hint += StringText(strings::kShiftSelectHint);
    if (overlayMode == 1) hint += " " + StringText(strings::kPastingHint);
    if (overlayMode == 2) hint += " " + StringText(strings::kTextHint);
    return hint;
}

std::string BandText(int left, int top, int right, int bottom) {
    // Drawn either way: the size and the corner of the rectangle it spans.
    const int x = std::min(left, right), y = std::min(top, bottom);
    // Both edges belong to the band, hence the + 1: dragging from (10, 10) to (5, 5) gives 6 x 6
    // at (5, 5).
    return StringText(strings::kSelectionPane, {std::max(left, right) - x + 1, std::max(top, bottom) - y + 1, x, y});
}

}  // namespace canvora::launcher
