// The main and adjust dialogs' geometry: controls scaled from the design
// client area, the main dialog's right-hand column, its aspect-keeping sizing,
// and the adjust dialog's preview frame.
#pragma once

#include "host/layout/chooser_layout.h"
#include "imaging/scale/image_rect.h"

namespace canvora::host {

// A control's design rectangle scaled from the design client area to a
// client area of the given size (integer division, as the controls snap).
ImageRect ScaleDesignRect(ImageRect design, ImageRect designClient, int clientWidth, int clientHeight);

// How far the main dialog's right-hand column moves so it stands centred
// between the preview frame and the client's right edge, never left of 59 %
// of the client width.
int RightColumnShift(int previewFrameRight, int clientRight, int clientWidth, int badgeRight, int materialLeft,
                     int painterLeft);

// The frame a window adds around its client area.
struct WindowFrame {
    int width = 0;   // both sides together
    int height = 0;  // caption, menu and both borders together
};

// The main dialog's window while it is sized: the client keeps the design's
// aspect. Side edges derive the height (centred on the old middle), other
// edges and corners the width (left corners move the left edge, right
// corners the right edge, top and bottom keep the middle). A size that does
// not fit the screen takes the screen's side and derives the other back.
ImageRect SizeMainWindow(ImageRect window, SizingEdge edge, ImageRect designClient, WindowFrame frame,
                         ImageRect screen);

// The same rule where the window system sizes the window freely and tells
// no edge: once a resize from oldWidth x oldHeight settles, a change of the
// width alone counts as the right edge, any other as the bottom-right
// corner. Within a pixel of the rule the window stays as it is, so the
// window it gives settles at once.
ImageRect SettleMainWindow(ImageRect window, int oldWidth, int oldHeight, ImageRect designClient, WindowFrame frame,
                           ImageRect screen);

// The thickness of the highlight frame around a preview frame.
int PreviewHighlightThickness(ImageRect previewFrame);

// The adjust dialog's preview frame: the area the panel and margins leave,
// fitted to the analysis copy's aspect, its top-left at (2 margin, margin).
ImageRect AdjustPreviewFrame(int windowWidth, int windowHeight, int margin, int frameWidth, int captionHeight,
                             int panelWidth, int analysisWidth, int analysisHeight);

}  // namespace canvora::host
