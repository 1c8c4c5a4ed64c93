// The ground of KaLaunch's toolbar, under its ACT buttons: white, its upper
// fifth darkening toward grey 200, and a dark top row (grey 128).
#pragma once

#include "imaging/image.h"

namespace canvora::launcher {

// The grey of stored row i (0 the bottom row) of a bar height rows high.
int ToolbarRowGrey(int i, int height);

// Fills a 24-bit bar picture, row by row, with those greys.
void PaintToolbarBackground(Image& bar);

}  // namespace canvora::launcher
