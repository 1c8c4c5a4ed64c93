// The default GateOut step: the material's texture laid over the finished
// canvas, the more the further a pixel lies in the background; the Base
// slider sets how strongly.
#include <cstdint>

#include "engine/curves/curve_table.h"
#include "engine1/expert_base1.h"
#include "engine1/passes/material_overlay.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"

namespace canvora::engine1 {

namespace {
constexpr CurveTuning kWightTuning{{0.01, 0.1, 0.05, 0.05}, {0.0, 0.0, 0.0, 0.0}, {5.0, 1.0, 1.0, 1.0}};
// Ridges lighter and greyer, hollows darker and more saturated.
constexpr engine::MaterialShift kGateOutGains{4, -4, -4, 4};
}  // namespace

void ExpertBase1::FillWightCurve(engine::CurveTable* out, int base) {
    // Gentler below 10 than above 90: Base 0 still shows a little texture.
    FillCurve(out, "Wight", 3,
              {0.01, 0, InterpolateSlider(0.2, 0.4, 0.6, base, 0.25, 0.5),
               InterpolateSlider(0.05, 0.1, 0.2, base, 0.25, 0.5)},
              kWightTuning);
}

int ExpertBase1::GateOut(int target) {
    const MaterialData* material = context.materialData;
    if (!material || material->tileSize <= 0) return 1;
    ProgressSpan progress(*this, target, 1);
    MaterialOverlay overlay(context.canvas, context.work, context.focusPlane, material,
                            static_cast<std::uint32_t>(context.ImageID));
    engine::CurveTable wight;
    FillWightCurve(&wight, context.Base);
    overlay.Apply(wight.table.data(), kGateOutGains);
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::engine1
