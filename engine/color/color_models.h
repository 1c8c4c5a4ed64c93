// The engine's integer colour models besides HCL: hue/lightness/saturation
// (HLS), hue/chroma/mid-lightness (HCM) and hue/saturation/value (HSV).
//
// All share the record and the hue scale of HCL (0..251, six sectors of 42:
// 0 red, 42 yellow, 84 green, 126 cyan, 168 blue, 210 magenta). The forward
// conversions read red, green, blue (0..255) and write the three model values
// into hue, chroma and lightness; the backward ones read those and write red,
// green, blue. The fields mean:
//   HLS: hue, saturation (in chroma), lightness (max + min + 1) / 2
//   HCM: hue, chroma (max - min), mid lightness (max + min + 1) >> 1
//   HSV: hue, saturation (in chroma), value (in lightness)
// Every division truncates toward zero; the tables in the tests pin the
// arithmetic to the unit. A null record is ignored (HcmToRgb then returns 0).
#pragma once

#include "imaging/color/color_hcl.h"

namespace canvora::engine {

using canvora::imaging::ColorHcl;

// Hue of the forward conversions: the largest channel is looked for in the
// order blue, green, red, and the hue is the sum of two separately truncated
// quotients (so it differs from RgbToHcl's by a unit now and then).
int ModelHue(int red, int green, int blue);

void RgbToHls(imaging::ColorHcl* c);
void HlsToRgb(imaging::ColorHcl* c);

void RgbToHcm(imaging::ColorHcl* c);
// A chroma too large for the mid lightness is cut to the largest that fits
// (written back into the record); returns 0 when it had to cut, else 1.
int HcmToRgb(imaging::ColorHcl* c);

void RgbToHsv(imaging::ColorHcl* c);
void HsvToRgb(imaging::ColorHcl* c);

}  // namespace canvora::engine
