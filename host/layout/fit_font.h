// The font height that fits a text (or the widest and tallest of several) on
// one line into a rectangle: measured once at a probe height and scaled.
#pragma once

namespace canvora::host {

inline constexpr int kFitFontProbeHeight = 24;

// floor(probe x min(rect width / text width, rect height / text height)),
// held to minHeight..maxHeight. A text that measured nothing keeps the probe
// height.
int FitFontHeight(int measuredWidth, int measuredHeight, int rectWidth, int rectHeight, int minHeight,
                  int maxHeight);

}  // namespace canvora::host
