// The pictures under KaLaunch's document windows: the ground tile (the
// program folder's Ground.bmp, or a grey 64 x 64 tile) repeated over the MDI
// client area, and a 20-row strip along its top edge made from the tile's
// bottom rows, darkest at the top, as if the menu bar cast a soft shadow.
#pragma once

#include <string>

#include "imaging/image.h"

namespace canvora::launcher {

inline constexpr int kGroundStripRows = 20;
inline constexpr int kGreyTileSide = 64;
inline constexpr char kGroundFileName[] = "Ground.bmp";

// The factor (of 256) strip row y (0 at the top) gives the tile's colours:
// trunc(sqrt(y) x 96 / sqrt(19)) + 160, at most 256; 160 at the top, 255 at
// the bottom.
int StripFactor(int y);

// The tile row (rows counted from the top) that strip row y darkens: the
// tile's row H - 20 + y of a tile H rows high. A tile of fewer than 20 rows
// has no such row for the first strip rows: they take the tile's top row.
int StripSourceRow(int y, int tileHeight);

// tile as a 24-bit picture: the file at path (the program folder's
// Ground.bmp) read through libraryFolder's Imgio, else (missing, unreadable,
// empty) a 64 x 64 tile of grey (128, 128, 128). Raises -1 when memory fails.
void LoadGroundTile(const std::string& libraryFolder, const std::string& path, Image& tile);

// strip made anew from a 24-bit tile: as wide as the tile, kGroundStripRows
// high, each row the tile's StripSourceRow scaled by StripFactor (rounding
// down). False, strip left empty, for a tile that is not 24-bit and valid.
bool MakeGroundStrip(const Image& tile, Image& strip);

}  // namespace canvora::launcher
