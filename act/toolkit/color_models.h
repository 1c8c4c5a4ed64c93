// act's colour models: the image library's HCL pair and the engine's HLS,
// HCM and HSV pairs, which act uses as they are, and the CMY pair that only
// act has. All share the record and hue scale of ColorHcl (imaging/color/color_hcl.h).
#pragma once

#include "engine/color/color_models.h"
#include "imaging/color/color_hcl.h"

namespace canvora::act {

using imaging::ColorHcl;
using imaging::HclToRgb;
using imaging::RgbToHcl;
using engine::HcmToRgb;
using engine::HlsToRgb;
using engine::HsvToRgb;
using engine::RgbToHcm;
using engine::RgbToHls;
using engine::RgbToHsv;

// The colour record extended by the printing inks.
struct ColorCmy : ColorHcl {
    int cyan;
    int magenta;
    int yellow;
};

// cyan = 255 - red, magenta = 255 - green, yellow = 255 - blue, and back. A
// null record is ignored.
void RgbToCmy(ColorCmy* c);
void CmyToRgb(ColorCmy* c);

}  // namespace canvora::act
