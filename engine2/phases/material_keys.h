// Section "Material" (Base slider): what the material phases read to lay the
// material's texture.
#pragma once

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"

namespace canvora::engine2 {

struct MaterialKeys {
    int lightUp, lightDown, cromaUp, cromaDown;  // moved where the tile is high or low
    engine::CurveTable wight;                    // texture weight, by focus
};

namespace material_rows {
using enum engine::KeyKind;
using engine::Into;
using R = MaterialKeys;

inline constexpr engine::ProfileKey kRows[] = {
    {"LightUp", Whole, -255, 255, 0, Into<&R::lightUp>, "lightness moved where the tile is high"},
    {"LightDown", Whole, -255, 255, 0, Into<&R::lightDown>, "lightness moved where it is low (negative darkens)"},
    {"CromaUp", Whole, -255, 255, 0, Into<&R::cromaUp>, "saturation moved where the tile is high"},
    {"CromaDown", Whole, -255, 255, 0, Into<&R::cromaDown>, "saturation moved where it is low"},
    {"Wight", Curve, Into<&R::wight>, "texture weight, by focus"},
};

}  // namespace material_rows

inline constexpr engine::RecordKeys<MaterialKeys> kMaterialKeys{"Material", material_rows::kRows};

}  // namespace canvora::engine2
