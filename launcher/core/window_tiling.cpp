/*
 * Tries every column count up to the number of windows, keeps the one whose shape is nearest the
 * client's, then maps a window's index to its cell.
 */
#include "launcher/core/window_tiling.h"

#include <cmath>

namespace canvora::launcher {

std::optional<TileGrid> TileWindows(int count, int width, int height) {
    if (count < 1 || width < 1 || height < 1) return std::nullopt;
    const double aspect = static_cast<double>(width) / height;
    double best = 10000.0;
    TileGrid grid;
    for (int c = 1; c <= count; ++c) {
        // Rounded up, so the last row may be part empty: 5 windows in 2 columns need 3 rows.
        const int r = (count + c - 1) / c;
        const double distance = std::abs(aspect - static_cast<double>(c) / r);
        // Strictly nearer: a tie keeps the fewer columns.
        if (distance < best) {
            best = distance;
            grid.columns = c;
            grid.rows = r;
        }
    }
    // The tighter direction sets the side: 5 windows in 800 x 600 give 3 x 2 cells of 800 / 3 =
    // 266.
    grid.side = static_cast<double>(grid.columns) / grid.rows > aspect ? width / grid.columns : height / grid.rows;
    if (grid.side < 1) return std::nullopt;
    grid.left = (width - grid.side * grid.columns) / 2;
    grid.top = (height - grid.side * grid.rows) / 2;
    return grid;
}

LayoutRect TileCell(const TileGrid& grid, int n) {
    const int left = grid.left + grid.side * (n % grid.columns);
    const int top = grid.top + grid.side * (n / grid.columns);
    return {left, top, left + grid.side, top + grid.side};
}

}  // namespace canvora::launcher
