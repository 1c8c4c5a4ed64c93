/*
 * Prepares the canvas colours and then draws the sketch in numbered pen passes. Color hooks a
 * focus-driven sharpening into the shared colour step. Pen turns the pass number, canvas size and
 * sliders into a StampLayer and paints it on a separate sheet, which the final pass copies to the
 * canvas. The passes depend on their order: the first lays the sheet and the others add to it.
 */
#include "painters1/kelvo/kelvo_expert1.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/curves/curve_table.h"
#include "engine1/filters/gate_filter.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"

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
        // The second call brings the picture back from the work image with the same two curves;
        // without it the result would not return to the canvas.
        filter->SharpBlend(context.focusPlane, blend.table.data(), sharpen.table.data(), false);
        return 1;
    });
}

double KelvoPenScale(int diagonal, int dpi, int touch) {
    const double k = engine1::InterpolateSlider(1, 1.5, 2, touch);
    // Size counts weakly: doubling the diagonal scales the product by 2^0.3, about 1.23. At
    // diagonal 1000 and k = 1.5 it is about 0.0119 x ScaleDpi(dpi), so the 0.5 floor holds until
    // ScaleDpi gives about 42.
    return std::clamp(std::pow(diagonal, 0.3) * ScaleDpi(dpi) * k * 0.001, 0.5, 6.0);
}

StampLayer KelvoPen(int pass, int diagonal, int dpi, int touch, int color) {
    using engine1::InterpolateSlider;
    auto whole = [](double v) { return static_cast<int>(std::trunc(v)); };
    // Pass 0 uses this value and pass 1 half of it in integer division, so 25 becomes 12; the last
    // two passes use none.
    const int jitter = std::max(0, whole(InterpolateSlider(0, 0, 60, color)));
    struct Row {
        const char* pen;
        double weight, texturePower, step, rand, probability;
        int randRGB, randH, randLU, addChroma, addLightness;
        double wave;
        std::array<double, 4> minVariance;
    };
    // The pens get smaller, their colours more saturated and less lightened.
    const Row rows[] = {
        {"PEN3", 0.5, 0.6, 0.5, 2, 0.8, jitter, 32, 40, 0, whole(InterpolateSlider(100, 80, 60, color)),
         InterpolateSlider(0.4, 0.6, 0.8, touch), {0, 0, 0, 0}},
        {"PEN2", 0.6, 0.5, 0.7, 2, 0.6, jitter / 2, 16, 30, 10, whole(InterpolateSlider(80, 60, 40, color)),
         InterpolateSlider(0.3, 0.5, 0.7, touch), {0.01, 0, 0.1, 0}},
        {"PEN1", 0.8, 0.4, 0.7, 3, 0.5, 0, 8, 20, 20, whole(InterpolateSlider(40, 30, 30, color)), 0,
         {0.01, 0, 0.2, 0.02}},
        {"PEN0", 1.0, 0.5, 0.8, 3, 0.5, 0, 4, 10, 30, whole(InterpolateSlider(20, 10, 10, color)), 0,
         {0.01, 0, 0.4, 0.05}},
    };
    // Pen names count down while passes count up: pass 0 is PEN3 and pass 3 is PEN0. Other pass
    // numbers are held to this range.
    const Row& r = rows[std::clamp(pass, 0, 3)];
    StampLayer layer;
    layer.brush = r.pen;
    layer.scale = KelvoPenScale(diagonal, dpi, touch);
    layer.weight = r.weight;
    layer.texturePower = r.texturePower;
    layer.stepX = layer.stepY = r.step;
    layer.randX = layer.randY = r.rand;
    layer.probability = r.probability;
    layer.randRGB = r.randRGB;
    layer.randH = r.randH;
    layer.randLU = r.randLU;
    // Fixed for all pens, whereas randLU falls from 40 to 10, so the two become equal only in the
    // last pass.
    layer.randLD = 10;
    layer.addChroma = r.addChroma;
    layer.addLightness = r.addLightness;
    layer.waveAmplitude = r.wave;
    layer.minVariance = r.minVariance;
    // Gain 0, low = high = 1: no stamp is too busy.
    layer.maxVariance = std::array<double, 4>{0, 0, 1, 1};
    return layer;
}

int KelvoExpert1::Pen(int target, int pass) {
    // The strokes reach the canvas only here, so this pass has to follow the stamping ones.
    if (pass >= 4) {
        return EngineStep(*this, target, true, [](engine1::BrushEngine& engine) { engine.CopyPlane(); });
    }
    const engine1::PaintContext1& c = context;
    return PaintStampLayer(*this, target, KelvoPen(pass, c.diagonal, c.dpi, c.Touch, c.Color),
                           pass == 0 ? Sheet::kPaper : Sheet::kAsIs, true);
}

}  // namespace canvora::painters1
