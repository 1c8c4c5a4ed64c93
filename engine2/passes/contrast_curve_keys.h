// A painter's own section that only pushes colours by a contrast curve
// (Kelvo's "DryBrush", Ornaly's "Emboss"): the rows, shared; each painter
// declares the section it reads them from beside its program.
#pragma once

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"

namespace canvora::engine2 {

struct ContrastCurveKeys {
    engine::CurveTable contrast;  // the push, by difference from the neighbours
};

inline constexpr engine::ProfileKey kContrastCurveRows[] = {
    {"Contrast", engine::KeyKind::Curve, engine::Into<&ContrastCurveKeys::contrast>,
     "push from the neighbours, by difference"},
};

}  // namespace canvora::engine2
