// The output (print) sizes base offers and the print resolution of a picture
// on each of them.
#pragma once

class Image;

namespace canvora::base {

struct OutputSize {
    const char* name;  // display name
    int widthMm;       // paper width in millimetres; 0 for "Master" and "Screen"
    int heightMm;      // paper height in millimetres
};

inline constexpr int kOutputSizeCount = 13;
inline constexpr int kMasterSize = 0;  // the image's own resolution
inline constexpr int kScreenSize = 1;  // the display's resolution

const OutputSize& OutputSizeAt(int index);  // index clamped to the table

// Dots per inch at which image prints on output size index: the image's own
// dpi (or displayDpi) for "Master", displayDpi for "Screen", otherwise the
// resolution that fits the image on the paper with the paper's long side along
// the image's long side. 0 for an index outside the table or an image without
// pixels on a paper size.
int OutputSizeDpi(int index, const Image* image, int displayDpi);

}  // namespace canvora::base
