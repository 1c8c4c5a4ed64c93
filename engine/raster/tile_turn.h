// The material's height tile turned by one of a few fixed angles, as the
// grained shapes of both engines lay it (a region's or tile's own turn, so
// neighbouring shapes read as separate pieces).
#pragma once

#include <cstdint>

namespace canvora::engine {

// A turn as its sine and cosine x 1000.
struct TileTurn {
    int sine = 0;
    int cosine = 1000;
};

// The 32 directions of a full turn taken as 6.28: trunc(1000 sin(k 6.28 / 32))
// and trunc(1000 cos(k 6.28 / 32)), k taken modulo 32 (so sine 8 is 999).
TileTurn TurnOf32(int k);
// Eight steps of 45 degrees, j taken modulo 8: every fourth of the 32, with
// the quarter turns exact (sine 2 is 1000, cosine 4 is -1000).
TileTurn TurnOf8(int j);

// The tile column (or row) of a pixel: (diagonal + rotated / 1000 +
// displacement) mod tile, rotated being the pixel's turned coordinate in
// thousandths (c x - s y for the column, c y + s x for the row; the
// division truncating) and displacement its noise's shift; the result in
// 0..tile-1 also for a negative sum (a turn whose table values exceed the
// unit a little can take a corner pixel below 0). 64-bit: a turned
// coordinate passes an int on canvases over two million pixels wide.
// Inline: the grained shapes index every pixel.
inline int TurnedTileIndex(std::int64_t diagonal, std::int64_t rotated, std::int64_t displacement, int tile) {
    if (tile <= 0) return 0;
    const std::int64_t v = (diagonal + rotated / 1000 + displacement) % tile;
    return static_cast<int>(v < 0 ? v + tile : v);
}

}  // namespace canvora::engine
