// The grids of the painter and material choosers: how many columns and rows,
// how a window rectangle keeps the cards' aspect while it is sized, and where
// each card or swatch lies. Pure arithmetic, so the dialogs only apply it.
#pragma once

#include <vector>

#include "imaging/scale/image_rect.h"

namespace canvora::host {

// The most cards or swatches a chooser lays out (the context's tables hold no more).
inline constexpr int kMostChooserCells = 32;

struct GridShape {
    int columns = 1;
    int rows = 1;
};

// Painter chooser: among column counts 1..count, the grid closest to square
// whose width fits 8/10 of the work area beside the panel. Only exact grids
// compete unless count is prime-like. At least 1 x 1, also for no painters.
GridShape ChoosePainterGrid(int count, double aspect, int panelWidth, int panelHeight, int gap, int workWidth);

// Material chooser: four rows, as many columns as the count needs (at least 1).
GridShape MaterialGrid(int count);

// The numbers a chooser window keeps while it is sized.
struct ChooserFrame {
    GridShape grid;
    double aspect = 1.0;  // card width : height
    int gap = 6;
    int panelWidth = 0;
    int frameWidth = 0;   // window width minus client width
    int frameHeight = 0;  // window height minus client height
    ImageRect work{};     // the screen's available area
};

// Which side or corner of a window the user drags.
enum class SizingEdge { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// The window width for a height (cards as high as the height allows), anchored
// by the dragged edge; a width beyond the work area spans it and takes the
// height of the width rule.
ImageRect FitWidthToHeight(ImageRect window, SizingEdge edge, const ChooserFrame& frame);
// The window height for a width, centred on the old one; a height beyond the
// work area spans it and takes the width of the height rule.
ImageRect FitHeightToWidth(ImageRect window, SizingEdge edge, const ChooserFrame& frame);
// The rule of the painter chooser's sizing: side edges keep the width.
ImageRect SizePainterWindow(ImageRect window, SizingEdge edge, const ChooserFrame& frame);

// Where the cards lie in a window: client coordinates, row-major.
struct CardLayout {
    int cardWidth = 0;
    int cardHeight = 0;
    int gridWidth = 0;
    int gridHeight = 0;
    int highlight = 1;
    ImageRect gridRect{};  // the cards with the highlight margin on the top and left
    std::vector<ImageRect> cards;
};

// The painter cards for a window size: cards as high as the rows allow, the
// grid cut to the work area when it would be wider (the width follows
// from the height).
CardLayout LayPainterCards(int windowHeight, int count, const ChooserFrame& frame);

// The material swatches: the gap grows with the window (at least 2) and the
// swatches share what the panel leaves.
CardLayout LayMaterialSwatches(int windowWidth, int windowHeight, int count, int panelWidth, int frameWidth,
                               int frameHeight);

// The card under a client point, or -1.
int CardAt(const CardLayout& layout, int x, int y);

}  // namespace canvora::host
