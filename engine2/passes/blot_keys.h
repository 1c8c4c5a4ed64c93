// Section "Blot" (Touch slider): how colours bleed in blots on a reduced copy
// of the picture and how the bled copy is laid back; the diffusion curves of
// the painters that let each pixel drift toward its most saturated neighbour.
#pragma once

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"

namespace canvora::engine2 {

struct BlotKeys {
    int loops;
    double abstLen, realLen, abstFrac, realFrac;
    engine::CurveTable aWight, aEdge, rWight, rEdge;
};

struct DiffuseKeys {
    engine::CurveTable dWight, dEdge;
};

namespace blot_rows {
using enum engine::KeyKind;
using engine::Into;
using R = BlotKeys;

inline constexpr engine::ProfileKey kRows[] = {
    {"Loops", Whole, 1, 1000, 1, Into<&R::loops>, "bleeding passes on the reduced copy"},
    {"AbstLen", Real, 1, 1000, 1, Into<&R::abstLen>, "reach of the bleeding (x material length %, Scale slider)"},
    {"RealLen", Real, 0, 1, 0, Into<&R::realLen>, "reach of the laying back, x base stroke x material length %"},
    {"AbstFrac", Real, 0, 1, 0, Into<&R::abstFrac>, "roughness of the bleeding's noise (0 coarse .. 1 fine)"},
    {"RealFrac", Real, 0, 1, 0, Into<&R::realFrac>, "roughness of the laying back's noise"},
    {"A_Wight", Curve, Into<&R::aWight>, "bleeding strength by focus of the reduced copy"},
    {"A_Edge", Curve, Into<&R::aEdge>, "bleeding held back by edge strength"},
    {"R_Wight", Curve, Into<&R::rWight>, "weight of the laid-back blots by focus"},
    {"R_Edge", Curve, Into<&R::rEdge>, "weight of the laid-back blots by edge strength"},
};

}  // namespace blot_rows

namespace diffuse_rows {
using enum engine::KeyKind;
using engine::Into;
using R = DiffuseKeys;

inline constexpr engine::ProfileKey kRows[] = {
    {"D_Wight", Curve, Into<&R::dWight>, "drift toward the most saturated neighbour, by focus"},
    {"D_Edge", Curve, Into<&R::dEdge>, "the same drift by edge strength"},
};

}  // namespace diffuse_rows

inline constexpr engine::RecordKeys<BlotKeys> kBlotKeys{"Blot", blot_rows::kRows};
inline constexpr engine::RecordKeys<DiffuseKeys> kDiffuseKeys{"Blot", diffuse_rows::kRows};

}  // namespace canvora::engine2
