/*
 * Scales the probe height by the tighter of the two ratios and rounds down: a text of 120 x 24 in
 * a rectangle of 60 x 20 gives 24 * 0.5 = 12.
 */
#include "host/layout/fit_font.h"

#include <algorithm>
#include <cmath>

namespace canvora::host {

int FitFontHeight(int measuredWidth, int measuredHeight, int rectWidth, int rectHeight, int minHeight,
                  int maxHeight) {
    if (measuredWidth <= 0 || measuredHeight <= 0) return kFitFontProbeHeight;
    const double scale = std::min(static_cast<double>(rectWidth) / measuredWidth,
                                  static_cast<double>(rectHeight) / measuredHeight);
    int height = static_cast<int>(std::floor(kFitFontProbeHeight * scale));
    height = std::max(height, minHeight);
    // Applied last, so maxHeight wins should the limits cross.
    return std::min(height, maxHeight);
}

}  // namespace canvora::host
