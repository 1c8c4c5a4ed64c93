// Border rules of an image's row block buffer: which picture row or column
// stands in for a neighbour that lies outside the picture.
#pragma once

#include <cstdint>

enum BlockBorderMode { BOUND_CLAMP = 0, BOUND_MIRROR = 1, BOUND_WRAP = 2 };

// Stored row read for row b of a picture of the given height. Mirror reflects
// without repeating row 0 (-1 reads 1) but repeats the last row (height reads
// height-1); wrap moves by one height; any other mode clamps. The result is
// always clamped into 0..height-1 afterwards, so any b is safe.
int BlockSourceRow(std::int64_t b, int height, int mode);

// Column copied into margin pixel x of a buffer row of the given width. Mirror
// repeats the edge pixel (-1 reads 0, width reads width-1), wrap is periodic,
// clamp repeats the edge. Mirror and wrap keep going periodically for margins
// wider than the picture, so the result is always a filled pixel 0..width-1.
int BlockSourceColumn(std::int64_t x, int width, int mode);
