/*
 * Bleeds the canvas in rings by focus and then smooths it, as one step of Corvic's program.
 * BackRunValues turns the Color slider, the dpi and the material into tables and a radius, and
 * BackRun applies them to the canvas before two rounds of averaging. The step returns 1 when done
 * and 0 when progress tells it to stop.
 */
#include "painters1/corvic/corvic_expert1.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/curves/curve_table.h"
#include "engine/planes/image_plane.h"
#include "engine1/filters/gate_filter.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"
#include "painters1/common/back_run.h"
#include "painters1/common/input_conditioning.h"
#include "records/material_data.h"
#include "support/ka_failure.h"

namespace canvora::painters1 {

// Lines makes the tracer and LinesFinish drops it; a run that ends between the two would leave it
// behind without this reset.
void CorvicExpert1::Clear() {
    PainterExpert1::Clear();
    tracer.reset();
}

int CorvicExpert1::GateIn(int target) { return WyrestGateIn(*this, target); }

CorvicBackRunValues CorvicExpert1::BackRunValues(int color, int dpi, const MaterialData* material, int longerSide) {
    int q = engine1::TruncatedSlider(10, 13, 15, color);
    double reach = engine1::InterpolateSlider(0.05, 0.08, 0.1, color), high = 0.4, low = 0.25;
    if (material) {
        // The material's length percentage scales the strength and reach.
        const int k = std::clamp(material->lengthPercent, 0, 1000);
        // At 50 percent a q of 13 becomes 6, as the division drops the rest. At 100 percent all
        // four values equal those without a material.
        q = q * k / 100;
        reach = k * reach * 0.01;
        high = k * 0.004;
        low = k * 0.0025;
    }
    CorvicBackRunValues v;
    v.weights = engine1::BuiltInLogistic("Back-Run Wight / Focus", {0.01, 1.0, high, low});
    const engine::CurveTable loops = engine1::BuiltInLogistic("Back-Run Loops / Focus", {0.04, 0.8, 1.0, 0.3});
    for (int i = 0; i < 256; ++i) {
        // Scales a table level of 0..255 to 0..q loops, rounding down: level 128 with q 13 gives
        // 6. The count is the largest entry, or 0 if no level bleeds.
        v.loops[static_cast<std::size_t>(i)] = loops.table[i] * q / 255;
        v.count = std::max(v.count, v.loops[static_cast<std::size_t>(i)]);
    }
    // A ring wider than the canvas never lands inside it.
    const double radius = std::clamp(dpi, 1, 400) * reach;
    // The limit of 1e6 keeps the cast within int, and the inner max keeps the clamp's bounds in
    // order for a side of 0. At 300 dpi a reach of 0.08 gives radius 24.
    v.radius = std::clamp(static_cast<int>(std::min(radius, 1e6)), 1, std::max(1, longerSide));
    return v;
}

int CorvicExpert1::BackRun(int target) {
    engine1::PaintContext1& c = Context();
    engine1::GateFilter filter(c.canvas, c.work);
    if (!filter.Valid()) support::RaiseFailure(support::kOutOfMemory);
    const CorvicBackRunValues v =
        BackRunValues(c.Color, c.dpi, c.materialData, std::max(c.canvas->width, c.canvas->height));
    // Three parts: the bleeding and the two rounds of averaging.
    engine1::ProgressSpan progress(*this, target, 3);
    BleedBack(engine::PlaneOf(c.canvas), engine::PlaneOf(c.focusPlane), BackRunRings(v.radius), 0, v.count - 1,
              v.loops, v.weights.table.data());
    if (!progress.Advance()) return 0;
    // Progress is asked only after both passes of a round, so a stop never falls between them.
    for (int pair = 0; pair < 2; ++pair) {
        filter.Mean8(true);
        filter.Mean8(false);
        if (!progress.Advance()) return 0;
    }
    progress.Finish();
    return 1;
}

}  // namespace canvora::painters1
