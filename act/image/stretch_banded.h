// Drawing a very large packed bitmap in horizontal bands: no single drawing
// call is handed more than kStretchBandPixels source pixels. The device is
// whatever draws one stretched call (a widget, a printer, a test recorder);
// the banding is the same for all of them.
#pragma once

#include <cstdint>
#include <functional>

#include "imaging/bitmap_header.h"

// One stretched drawing call: destination and source rectangles (the source
// counts rows from the bitmap's bottom, as it is stored) and the bitmap.
struct StretchCall {
    int destX, destY, destWidth, destHeight;
    int srcX, srcY, srcWidth, srcHeight;
    const void* bits;
    const BitmapInfoHeader* info;  // header, followed by its colour table
    unsigned colourUsage;
    unsigned rasterOperation;
};

// Draws one call; returns the number of scan lines drawn (or -1).
using StretchDevice = std::function<int(const StretchCall& call)>;

inline constexpr std::int64_t kStretchBandPixels = 5333333;

// Draws the bitmap like one stretched call. Returns -1 for a null device,
// bits or header, or any size of 0 or less; otherwise the result of the last
// call. Up to kStretchBandPixels source pixels go in one call unchanged.
// Beyond that the source rectangle is cut from its top into bands of
// kStretchBandPixels / source width rows, each copied (with the colour table)
// into a temporary bitmap and drawn onto its share of the destination, so the
// bands tile it without gaps; the source rectangle must then lie inside the
// bitmap (-1 otherwise: the rows are read here).
int IMAGE_StretchBanded(const StretchDevice* device, int destX, int destY, int destWidth, int destHeight, int srcX,
                        int srcY, int srcWidth, int srcHeight, const void* bits, const BitmapInfoHeader* info,
                        unsigned colourUsage, unsigned rasterOperation);
