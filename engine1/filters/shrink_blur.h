// A wide, soft blur for the price of two resamplings: the picture reduced by
// area averaging into a small copy, then enlarged back with the bicubic
// kernel. The hue smoothing and Zolan's two-scale blur both take their blur
// this way rather than from a large kernel.
#pragma once

class Image;

namespace canvora::engine1 {

// Creates blurred (24 bits, source's size) as source reduced factor times
// (at least 2) and enlarged back; the small copy keeps at least leastSide
// pixels a side. Raises -1 when the images cannot be had.
void ShrinkBlur(Image* source, int factor, int leastSide, Image* blurred);

}  // namespace canvora::engine1
