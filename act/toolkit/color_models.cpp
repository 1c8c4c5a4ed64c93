/*
 * Converts in place within one record by complementing to 255, without clamping: a red of 300
 * gives cyan -45.
 */
#include "act/toolkit/color_models.h"

namespace canvora::act {

void RgbToCmy(ColorCmy* c) {
    if (!c) return;
    c->cyan = 255 - c->red;
    c->magenta = 255 - c->green;
    c->yellow = 255 - c->blue;
}

void CmyToRgb(ColorCmy* c) {
    if (!c) return;
    c->red = 255 - c->cyan;
    c->green = 255 - c->magenta;
    c->blue = 255 - c->yellow;
}

}  // namespace canvora::act
