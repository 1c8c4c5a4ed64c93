// Section "Shading" (Touch slider): what the relief shading phase reads.
// Lengths are in base stroke sizes.
#pragma once

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"

namespace canvora::engine2 {

struct ShadingKeys {
    double length;  // reach of the relief, tenths of the base stroke
    double height;  // relief height x base stroke
    double smooth;  // smoothing of the slopes, tenths of the base stroke
    int angleH, angleV, diffusive, lightBase, specular, specularPow;
    engine::CurveTable wight;  // relief weight, by focus
    engine::CurveTable bevel;  // relief across the distance from a border (an arc)
};

namespace shading_rows {
using enum engine::KeyKind;
using engine::Into;
using R = ShadingKeys;

inline constexpr engine::ProfileKey kRows[] = {
    {"Length", Real, 0, 10, 0, Into<&R::length>, "reach of the relief, tenths of the base stroke"},
    {"Height", Real, 0, 4, 0, Into<&R::height>, "relief height x base stroke"},
    {"Smooth", Real, 0, 10, 0, Into<&R::smooth>, "smoothing of the slopes, tenths of the base stroke"},
    {"AngleH", Whole, -360, 360, 0, Into<&R::angleH>, "light direction, degrees"},
    {"AngleV", Whole, 0, 90, 0, Into<&R::angleV>, "light elevation from the normal, degrees"},
    {"Diffusive", Whole, 0, 256, 0, Into<&R::diffusive>, "share of diffuse light, 1/256"},
    {"LightBase", Whole, 0, 512, 0, Into<&R::lightBase>, "diffuse level that keeps a colour, 1/256 (0: no diffuse light)"},
    {"Specular", Whole, 0, 255, 0, Into<&R::specular>, "highlight strength"},
    {"SpecularPow", Whole, 0, 64, 0, Into<&R::specularPow>, "highlight sharpness"},
    {"Wight", Curve, Into<&R::wight>, "relief weight, by focus"},
    {"Bevel", Arc, Into<&R::bevel>, "relief across the distance from a border"},
};

}  // namespace shading_rows

inline constexpr engine::RecordKeys<ShadingKeys> kShadingKeys{"Shading", shading_rows::kRows};

}  // namespace canvora::engine2
