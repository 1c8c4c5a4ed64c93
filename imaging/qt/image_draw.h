// Drawing an Image onto a QPainter (a widget, a QImage or a printer).
//
// The picture's rows are converted to a QImage band by band, so no more than
// kDrawBandPixels pixels are converted at once and a picture in a section
// (memory modes 2, 3) is never mapped whole. Stretching is nearest neighbour
// (no smoothing), like colour-on-colour stretching.
#pragma once

#include "imaging/image.h"
#include "imaging/scale/image_rect.h"

class QPainter;

// Most pixels converted into one band.
inline constexpr int kDrawBandPixels = 1333333;

// Rows per band for a band width pixels wide: kDrawBandPixels / width, at
// least 1 (a picture wider than kDrawBandPixels still draws, a row at a time).
int DrawBandRows(int width);

// Draws the whole 24-bit picture stretched into dst (painter coordinates,
// rows top-down). Band k of a rows (the last band may be lower) goes to the
// destination rows from the previous band's end to dH x a x (k + 1) / H (dH
// for the last band). Returns 1, or 0 for a null painter, image or dst, an
// invalid image, a depth other than 24 bits or an empty dst. Raises -1 when
// a band cannot be had.
int IMAGE_Draw(QPainter* painter, Image* image, const ImageRect* dst);

// Draws the part src of the picture stretched into dst. src counts rows in
// storage order, as the bitmap holds them (src.top is its lowest stored row;
// the higher stored row is drawn at the top) and is clamped in place to the
// picture. 8-bit (through the palette), 24- and 32-bit pictures. Returns 1,
// or 0 for a null painter, image, dst or src, an invalid image, another
// depth, or an empty dst or (clamped) src.
int DrawImageRect(QPainter* painter, Image* image, const ImageRect* dst, ImageRect* src);
