/*
 * Checks a clipboard picture's size and places a paste at the scrolled corner of the document, cut
 * to its edges.
 */
#include "launcher/core/paste_placement.h"

#include <algorithm>

#include "launcher/core/batch_estimates.h"

namespace canvora::launcher {

bool ClipboardPictureUsable(int width, int height) {
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

LayoutRect PasteSelection(int pasteWidth, int pasteHeight, int scrollX, int scrollY, int width, int height) {
    // A negative scroll starts at 0; one past the edge gives left = width and an empty rectangle.
    const int left = std::clamp(scrollX, 0, width);
    const int top = std::clamp(scrollY, 0, height);
    // 64 bits: a scroll position near the int range plus a side stays exact.
    const long long right = std::min<long long>(width, static_cast<long long>(left) + pasteWidth);
    // Height 600, scroll 500 and a 300-row paste give bottom 600, so 100 rows remain.
    const long long bottom = std::min<long long>(height, static_cast<long long>(top) + pasteHeight);
    return {left, top, static_cast<int>(right), static_cast<int>(bottom)};
}

}  // namespace canvora::launcher
