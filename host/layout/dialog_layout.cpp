/*
 * Works out window and control rectangles in integer arithmetic, with no window touched and no
 * state kept. The main window's rules take the frame off, scale the client by the design's ratio
 * and put the frame back on. SettleMainWindow translates a finished resize into a dragged edge and
 * leaves the work to SizeMainWindow. The adjust dialog's frame is fitted at the origin and moved
 * into place afterwards.
 */
#include "host/layout/dialog_layout.h"

#include <algorithm>
#include <cstdlib>

#include "act/toolkit/rect_fit.h"

namespace canvora::host {

namespace {

// The product is formed in 64 bits, so only the result has to fit an int. Division truncates
// towards zero, and a design side of 0 or less gives 0 rather than a division by zero.
int Scaled(int value, int to, int from) {
    return from > 0 ? static_cast<int>(static_cast<long long>(value) * to / from) : 0;
}

}  // namespace

ImageRect ScaleDesignRect(ImageRect design, ImageRect designClient, int clientWidth, int clientHeight) {
    const int left = Scaled(design.left, clientWidth, designClient.Width());
    const int top = Scaled(design.top, clientHeight, designClient.Height());
    // The size is scaled apart from the position, so controls of equal design width stay equal
    // wherever they stand. Scaling 10 to 15, a control at 5 of width 5 gets left 7 and right 14,
    // though its right edge scaled alone would be 15.
    return {left, top, left + Scaled(design.Width(), clientWidth, designClient.Width()),
            top + Scaled(design.Height(), clientHeight, designClient.Height())};
}

int RightColumnShift(int previewFrameRight, int clientRight, int clientWidth, int badgeRight, int materialLeft,
                     int painterLeft) {
    // Half the space left over once the column's width, badgeRight - materialLeft, is taken out.
    // With the preview ending at 600, the client at 1000 and a column from 700 to 900, 200 pixels
    // are free and x is 600 + 100 = 700.
    int x = previewFrameRight + (clientRight - badgeRight - previewFrameRight + materialLeft) / 2;
    x = std::max(x, clientWidth * 59 / 100);
    return x - painterLeft;
}

ImageRect SizeMainWindow(ImageRect window, SizingEdge edge, ImageRect designClient, WindowFrame frame,
                         ImageRect screen) {
    const int dw = std::max(1, designClient.Width());
    const int dh = std::max(1, designClient.Height());
    // Only the client keeps the ratio, so the frame comes off before scaling. For a 400 x 300
    // design and a 16 x 39 frame, width 816 gives 39 + 800 * 300 / 400 = 639.
    const auto heightFor = [&](int width) { return frame.height + Scaled(width - frame.width, dh, dw); };
    const auto widthFor = [&](int height) { return frame.width + Scaled(height - frame.height, dw, dh); };
    int width = window.Width();
    int height = window.Height();
    if (edge == SizingEdge::Left || edge == SizingEdge::Right) {
        height = heightFor(width);
        if (height > screen.Height()) {
            height = screen.Height();
            width = widthFor(height);
        }
    } else {
        width = widthFor(height);
        if (width > screen.Width()) {
            width = screen.Width();
            height = heightFor(width);
        }
    }
    ImageRect r = window;
    switch (edge) {
    case SizingEdge::Left:
    case SizingEdge::Right: {
        const int middle = (window.top + window.bottom) / 2;
        r.top = middle - height / 2;
        r.bottom = r.top + height;
        if (edge == SizingEdge::Left) r.left = r.right - width; else r.right = r.left + width;
        return r;
    }
    case SizingEdge::TopLeft:
    case SizingEdge::BottomLeft:
        r.left = r.right - width;
        break;
    case SizingEdge::TopRight:
    case SizingEdge::BottomRight:
        r.right = r.left + width;
        break;
    default: {
        const int middle = (window.left + window.right) / 2;
        r.left = middle - width / 2;
        r.right = r.left + width;
    }
    }
    // A derived-back height moves the dragged edge.
    if (edge == SizingEdge::TopLeft || edge == SizingEdge::TopRight || edge == SizingEdge::Top)
        r.top = r.bottom - height;
    else
        r.bottom = r.top + height;
    return r;
}

ImageRect SettleMainWindow(ImageRect window, int oldWidth, int oldHeight, ImageRect designClient, WindowFrame frame,
                           ImageRect screen) {
    const bool widthAlone = window.Width() != oldWidth && window.Height() == oldHeight;
    const ImageRect sized =
        SizeMainWindow(window, widthAlone ? SizingEdge::Right : SizingEdge::BottomRight, designClient, frame, screen);
    // Truncation can lose a pixel between the two rules: for a 400 x 300 design, client width 802
    // gives height 601, which gives back width 801. Without the tolerance such a window would be
    // resized again.
    if (std::abs(sized.Width() - window.Width()) <= 1 && std::abs(sized.Height() - window.Height()) <= 1) return window;
    return sized;
}

int PreviewHighlightThickness(ImageRect previewFrame) {
    return std::max(3, std::max(previewFrame.Width(), previewFrame.Height()) * 10 / 1000);
}

ImageRect AdjustPreviewFrame(int windowWidth, int windowHeight, int margin, int frameWidth, int captionHeight,
                             int panelWidth, int analysisWidth, int analysisHeight) {
    // Held to at least 1, so a window smaller than its panel and margins still gives the fit a
    // positive area.
    const int areaWidth = std::max(1, windowWidth - 4 * margin - frameWidth - panelWidth);
    const int areaHeight = std::max(1, windowHeight - 2 * margin - captionHeight);
    ImageRect frame{0, 0, areaWidth, areaHeight};
    act::FitRectAspect(frame, analysisWidth, analysisHeight);
    frame.left += 2 * margin;
    frame.right += 2 * margin;
    frame.top += margin;
    frame.bottom += margin;
    return frame;
}

}  // namespace canvora::host
