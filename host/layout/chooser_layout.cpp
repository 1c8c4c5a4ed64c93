/*
 * Chooses grid shapes for the chooser's cards, fits its window to them, and places and hit-tests
 * the cells. A grid shape goes into the ChooserFrame, from which SizePainterWindow derives the
 * window and LayPainterCards the cards. Material swatches take a simpler path: LayMaterialSwatches
 * picks its own grid and fills the window given. CardAt then searches the finished layout. The
 * functions keep no state, and they clamp counts, grid sizes and aspects before dividing by them.
 */
#include "host/layout/chooser_layout.h"

#include <algorithm>
#include <limits>

namespace canvora::host {

namespace {

int HeldCount(int count) { return std::clamp(count, 0, kMostChooserCells); }

// The test is also false for a NaN, which therefore becomes 1.
double HeldAspect(double aspect) { return aspect > 0 ? aspect : 1.0; }

// No number from 2 to n - 1 divides n (so 1 and 2 count too).
bool IsPrimeLike(int n) {
    for (int d = 2; d < n; ++d)
        if (n % d == 0) return false;
    return true;
}

// A rectangle of the given width or height around the old one's middle.
ImageRect CentredWidth(ImageRect r, int width) {
    const int middle = (r.left + r.right) / 2;
    r.left = middle - width / 2;
    // The right edge comes from the left one, so an odd width stays exact: width 5 around 50 runs
    // from 48 to 53.
    r.right = r.left + width;
    return r;
}

ImageRect CentredHeight(ImageRect r, int height) {
    const int middle = (r.top + r.bottom) / 2;
    r.top = middle - height / 2;
    r.bottom = r.top + height;
    return r;
}

// Works out the card height first, then the width those cards need. With height 620, gap 10, frame
// height 30, 2 rows, 3 columns and aspect 0.75, a card is 280 high and 210 wide; the cards' 630,
// five gaps, a panel of 200 and a frame width of 10 give 890. LayPainterCards gets the same card
// height.
int WidthForHeight(int height, const ChooserFrame& f) {
    const int rows = std::max(1, f.grid.rows);
    const int columns = std::max(1, f.grid.columns);
    const int cardHeight = std::max(1, (height - f.gap * (rows + 1) - f.frameHeight) / rows);
    return static_cast<int>(cardHeight * HeldAspect(f.aspect) * columns) + f.gap * (columns + 2) + f.panelWidth +
           f.frameWidth;
}

int HeightForWidth(int width, const ChooserFrame& f) {
    const int rows = std::max(1, f.grid.rows);
    const int columns = std::max(1, f.grid.columns);
    const int cardWidth = std::max(1, (width - f.gap * (columns + 1) - f.panelWidth - f.frameWidth) / columns);
    return static_cast<int>(cardWidth / HeldAspect(f.aspect) * rows) + f.gap * (rows + 1) + f.frameHeight;
}

// A dragged corner moves while the opposite side stays where it is. The other edges give no side
// to hold, so the window grows around its middle.
ImageRect AnchoredWidth(ImageRect r, SizingEdge edge, int width) {
    switch (edge) {
    case SizingEdge::TopLeft:
    case SizingEdge::BottomLeft:
        r.left = r.right - width;
        return r;
    case SizingEdge::TopRight:
    case SizingEdge::BottomRight:
        r.right = r.left + width;
        return r;
    default:
        return CentredWidth(r, width);
    }
}

}  // namespace

// Tries each number of columns and keeps the grid whose shape is nearest a square. For 6 cards of
// aspect 1, no gap, panel 200 by 600 and work width 2000, 2 by 3 and 3 by 2 both score 1.5, and
// the first one stays.
GridShape ChoosePainterGrid(int count, double aspect, int panelWidth, int panelHeight, int gap, int workWidth) {
    const int n = HeldCount(count);
    if (n == 0) return {};
    aspect = HeldAspect(aspect);
    const bool primeLike = IsPrimeLike(n);
    double best = std::numeric_limits<double>::max();
    // This single column remains the answer when no candidate fits the width.
    GridShape shape{1, n};
    for (int j = 1; j <= n; ++j) {
        const int g = (n + j - 1) / j;
        const double rowHeight = static_cast<double>(panelHeight) / g;
        const double gridWidth = rowHeight * aspect * j;
        // Grid and panel together must stay below eight tenths of the work width.
        if (static_cast<long long>(gridWidth) + (j - 1) * gap + panelWidth >= workWidth * 8LL / 10) continue;
        double value = (gridWidth + (j - 1) * gap) / (g * rowHeight + (g - 1) * gap);
        if (value <= 0) continue;
        // Wide and tall grids are scored alike: 0.5 counts as 2. The test above keeps zero out of
        // this division.
        if (value < 1) value = 1 / value;
        // A composite count accepts only grids without empty cells. A prime one would then have
        // just a single row or column, so it may leave cells empty.
        if (value < best && (primeLike || j * g == n)) {
            best = value;
            shape = {j, g};
        }
    }
    return shape;
}

GridShape MaterialGrid(int count) {
    const int n = HeldCount(count);
    // Rounded up so that the cells suffice: 10 gives 3 by 4, and a count of 0 still gives 1 by 4.
    return {std::max(1, (n + 3) / 4), 4};
}

ImageRect FitWidthToHeight(ImageRect window, SizingEdge edge, const ChooserFrame& frame) {
    const int width = WidthForHeight(window.Height(), frame);
    // The window's height leads as long as the matching width fits. Otherwise the window takes the
    // full work width and its height follows, and if that is too high as well it fills the work
    // area.
    if (width < frame.work.Width()) return AnchoredWidth(window, edge, width);
    if (window.Height() < frame.work.Height()) {
        window.left = frame.work.left;
        window.right = frame.work.right;
        const int height = HeightForWidth(window.Width(), frame);
        return height < frame.work.Height() ? CentredHeight(window, height)
                                            : ImageRect{frame.work.left, frame.work.top, frame.work.right,
                                                        frame.work.bottom};
    }
    return frame.work;
}

ImageRect FitHeightToWidth(ImageRect window, SizingEdge edge, const ChooserFrame& frame) {
    const int height = HeightForWidth(window.Width(), frame);
    if (height < frame.work.Height()) return CentredHeight(window, height);
    if (window.Width() < frame.work.Width()) {
        window.top = frame.work.top;
        window.bottom = frame.work.bottom;
        const int width = WidthForHeight(window.Height(), frame);
        return width < frame.work.Width() ? AnchoredWidth(window, edge, width) : frame.work;
    }
    return frame.work;
}

ImageRect SizePainterWindow(ImageRect window, SizingEdge edge, const ChooserFrame& frame) {
    // Dragging a side sets the width, so the height must follow; for the other edges the height
    // leads.
    if (edge == SizingEdge::Left || edge == SizingEdge::Right) return FitHeightToWidth(window, edge, frame);
    return FitWidthToHeight(window, edge, frame);
}

namespace {

void PlaceCells(CardLayout& layout, int count, int columns, int gap) {
    layout.highlight = std::max(1, gap / 2);
    // Needs the card and grid sizes set beforehand, and columns of at least 1. The rectangle
    // starts half a gap before the first card: at 5 for a gap of 10.
    layout.gridRect = {gap - layout.highlight, gap - layout.highlight, gap + layout.gridWidth,
                       gap + layout.gridHeight};
    layout.cards.clear();
    for (int i = 0; i < count; ++i) {
        const int x = gap + (layout.cardWidth + gap) * (i % columns);
        const int y = gap + (layout.cardHeight + gap) * (i / columns);
        layout.cards.push_back({x, y, x + layout.cardWidth, y + layout.cardHeight});
    }
}

}  // namespace

CardLayout LayPainterCards(int windowHeight, int count, const ChooserFrame& frame) {
    const int n = HeldCount(count);
    const int rows = std::max(1, frame.grid.rows);
    const int columns = std::max(1, frame.grid.columns);
    const double aspect = HeldAspect(frame.aspect);
    const int gap = frame.gap;
    CardLayout layout;
    const int available = windowHeight - 2 * gap - frame.frameHeight;
    layout.cardHeight = std::max(1, (available - gap * (rows - 1)) / rows);
    layout.cardWidth = std::max(1, static_cast<int>(layout.cardHeight * aspect));
    layout.gridWidth = gap * (columns - 1) + layout.cardWidth * columns;
    const int room = frame.work.Width() - frame.frameWidth - frame.panelWidth - 3 * gap;
    // Cards sized by height may be too wide together, and then the width decides. With 3 columns,
    // gap 10, aspect 0.75 and cards 280 high, the grid needs 650; a room of 560 gives cards 180
    // wide and 240 high.
    if (layout.gridWidth > room) {
        layout.gridWidth = std::max(columns, room);
        layout.cardWidth = std::max(1, (layout.gridWidth - gap * (columns - 1)) / columns);
        layout.cardHeight = std::max(1, static_cast<int>(layout.cardWidth / aspect));
    }
    layout.gridHeight = layout.cardHeight * rows + gap * (rows - 1);
    PlaceCells(layout, n, columns, gap);
    return layout;
}

CardLayout LayMaterialSwatches(int windowWidth, int windowHeight, int count, int panelWidth, int frameWidth,
                               int frameHeight) {
    const int n = HeldCount(count);
    const GridShape grid = MaterialGrid(n);
    // The gap follows the shorter window side, 10 at 768, and does not fall below 2.
    const int gap = std::max(2, std::min(windowWidth, windowHeight) * 10 / 768);
    CardLayout layout;
    layout.gridWidth = windowWidth - 3 * gap - frameWidth - panelWidth;
    layout.gridHeight = windowHeight - 2 * gap - frameHeight;
    // Swatches stretch to fill the grid in both directions; no aspect is kept.
    layout.cardWidth = std::max(1, (layout.gridWidth - gap * (grid.columns - 1)) / grid.columns);
    layout.cardHeight = std::max(1, (layout.gridHeight - gap * (grid.rows - 1)) / grid.rows);
    PlaceCells(layout, n, grid.columns, gap);
    return layout;
}

int CardAt(const CardLayout& layout, int x, int y) {
    for (int i = 0; i < static_cast<int>(layout.cards.size()); ++i) {
        const ImageRect& r = layout.cards[i];
        // Right and bottom edges are outside, and a point in a gap hits no card. The index
        // returned is the cell's position in row order.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
    }
    return -1;
}

}  // namespace canvora::host
