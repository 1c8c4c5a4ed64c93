// The record of one skill-1 painting run, handed to every engine class and
// painter step. It holds no operations beyond a look at the cancel word.
//
// During the steps: the four working images exist at the canvas size (canvas
// and work 24 bits, the focus and label planes 8 bits); canvas and output
// sides are at least 32; the sliders lie in 0..100. Focus: 0 background up
// to 255 most in focus. Rows count bottom-up, also in the user focus records.
#pragma once

#include "engine/frame/cancel_word.h"
#include "engine1/quantizer/low_color.h"
#include "records/focus_spot.h"
#include "records/material_data.h"

class Image;

namespace canvora::engine1 {

struct PaintContext1 {
    int ImageID = 1;              // seeds the run's generators
    int* cancel = nullptr;        // the caller's cancel word
    int outputWidth = 32;         // the record's output size, at least 32
    int outputHeight = 32;
    int canvasWidth = 32;         // the caller's picture size, at least 32
    int canvasHeight = 32;
    int diagonal = 0;             // trunc(sqrt(w^2 + h^2)) of the canvas
    int shorterSide = 32;
    int dpi = 0;                  // of the output size, from base
    Image* AbstDib = nullptr;     // the host's analysis picture, or none
    Image* canvas = nullptr;      // 24 bits: the picture being painted
    Image* work = nullptr;        // 24 bits: scratch of every step
    Image* focusPlane = nullptr;  // 8 bits
    Image* labelPlane = nullptr;  // 8 bits: palette index per pixel
    int paletteCount = 0;         // 0..256
    LowColor palette[kMaxLowColors] = {};
    const MaterialData* materialData = nullptr;  // owned by base
    int Touch = 50, Color = 50, Deform = 50, Focus = 50, Base = 50;
    int userFocusCount = 0;       // 0..8
    FocusSpot userFocus[kMaxFocusSpots] = {};  // canvas coordinates

    // True when the caller has asked the run to stop.
    bool Cancelled() const { return engine::CancelRequested(cancel); }
};

}  // namespace canvora::engine1
