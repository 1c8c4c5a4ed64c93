// Window > Tile: the document windows in a grid of square cells, as many
// columns as bring the grid's shape nearest the client's, centred in it.
#pragma once

#include <optional>

#include "launcher/core/view_layout.h"

namespace canvora::launcher {

struct TileGrid {
    int columns = 0;
    int rows = 0;
    int side = 0;  // a cell's width and height
    int left = 0;  // the grid's corner in the client
    int top = 0;
    bool operator==(const TileGrid&) const = default;
};

// count windows in a width x height client. Nothing for no window, a client
// without area or cells that would be less than a pixel.
std::optional<TileGrid> TileWindows(int count, int width, int height);

// The cell of the n-th window (from 0, in window order).
LayoutRect TileCell(const TileGrid& grid, int n);

}  // namespace canvora::launcher
