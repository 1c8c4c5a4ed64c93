// The record of one skill-1 painting run, handed to every engine class and
// painter step. It holds no operations beyond a look at the cancel word.
//
// During the steps: the four working images exist at the canvas size (canvas
// and work 24 bits, the focus and label planes 8 bits); canvas and output
// sides are at least 32; the sliders lie in 0..100. Focus: 0 background up
// to 255 most in focus. Rows count bottom-up, also in the user focus records.
#pragma once

#include "engine/frame/run_settings.h"
#include "engine1/quantizer/low_color.h"

class Image;

namespace canvora::engine1 {

// The shared part (RunSettings: ImageID, cancel word, output and canvas
// sizes, diagonal, material record, sliders, user focus points) and skill 1's own.
struct PaintContext1 : engine::RunSettings {
    int shorterSide = 32;
    int dpi = 0;                  // of the output size, from base
    Image* AbstDib = nullptr;     // the host's analysis picture, or none
    Image* canvas = nullptr;      // 24 bits: the picture being painted
    Image* work = nullptr;        // 24 bits: scratch of every step
    Image* focusPlane = nullptr;  // 8 bits
    Image* labelPlane = nullptr;  // 8 bits: palette index per pixel
    int paletteCount = 0;         // 0..256
    LowColor palette[kMaxLowColors] = {};
};

}  // namespace canvora::engine1
