#include "painters1/kelvo/kelvo_expert1.h"

#include <memory>

#include "engine/curves/curve_table.h"
#include "engine1/filters/gate_filter.h"
#include "engine1/profile/curve_records.h"

namespace canvora::painters1 {

// The colour mapping with the paper pulled in by focus, then the canvas
// sharpened by focus into the work image and back.
int KelvoExpert1::Color(int target) {
    return ColourStep(*this, target, kKelvoColour, [this] {
        engine::CurveTable sharpen, blend;
        engine1::FillCurve(&sharpen, "Sharp Function", 3, {0.05, 0.2, 0, 0.5}, engine1::kBuiltInLogisticTuning);
        engine1::FillCurve(&blend, "Sharp Blend", 3, {0.04, 0.6, 0, 1}, engine1::kBuiltInLogisticTuning);
        auto filter = std::make_unique<engine1::GateFilter>(context.canvas, context.work);
        filter->SharpBlend(context.focusPlane, blend.table.data(), sharpen.table.data(), true);
        filter->SharpBlend(context.focusPlane, blend.table.data(), sharpen.table.data(), false);
        return 1;
    });
}

}  // namespace canvora::painters1
