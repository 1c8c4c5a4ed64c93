/*
 * Works out the brush settings for a stack of stamped layers and runs them one at a time. Layer is
 * called with 0 to 5: the first five turn canvas size, dpi and sliders into a StampLayer and paint
 * it, while the last blends detail back in. Layer 0 prepares the sheet and the later ones paint on
 * what they find, so they must run in ascending order.
 */
#include "painters1/jembre/jembre_expert1.h"

#include <algorithm>
#include <cmath>

#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"

namespace canvora::painters1 {

using engine1::InterpolateSlider;

double JembreBrushScale(int diagonal, int dpi, int touch) {
    const double k = InterpolateSlider(0.8, 1, 1.25, touch);
    const double upper = std::min(6.0, diagonal * k * 0.2 / 30);
    // The floor k is applied last and wins over the upper limit. With k = 1, a diagonal of 600
    // gives a limit of 600 x 0.2 / 30 = 4, but a diagonal of 120 gives 0.8 and the result is 1.
    // std::clamp would not do here, since its bounds may not cross.
    return std::max(std::min(std::pow(diagonal, 0.2) * ScaleDpi(dpi) * k * 0.0055, upper), k);
}

StampLayer JembreLayer(int layer, int diagonal, int dpi, int touch, int color) {
    auto jitter = [color](double low, double mid, double high) {
        return std::max(0, engine1::TruncatedSlider(low, mid, high, color));
    };
    const int j1 = jitter(2, 8, 15), j2 = jitter(5, 10, 20);
    const double t1 = InterpolateSlider(0.2, 0.25, 0.3, touch), t2 = InterpolateSlider(0.4, 0.5, 0.6, touch);
    const double w1 = InterpolateSlider(0.2, 0.4, 0.6, touch), w2 = InterpolateSlider(0.3, 0.4, 0.5, touch);
    // No glaze at Touch 10 or below.
    const double glaze = std::max(0.0, InterpolateSlider(0, 0.2, 0.4, touch));
    struct Row {
        const char* brush;
        double weight, texturePower, stepX, stepY, probability;
        int maxFocus, randRGB;
        double wave;
        std::array<double, 4> variance;
    };
    // Flat strokes down the canvas, then across it, then a glaze whose rows
    // lie eight brush heights apart.
    const Row rows[] = {
        {"FLAT_V0", 1, 0, 0.8, 0.8, 1, 255, j1, 0.5, {0.01, 0, 1, 0.2}},
        {"FLAT_V1", 0.9, t1, 0.8, 0.8, 1, 255, j1, w1, {0.01, 0, 0.4, 0.05}},
        {"FLAT_V2", 0.6, t1, 0.6, 0.8, 1, 255, j2, w2, {0.01, 0, 0.3, 0.03}},
        {"FLAT_H2", 0.6, t1, 0.8, 0.4, 1, 200, j2, w2, {0.02, 0, 0.25, 0}},
        {"GLAZE", 0.9, t2, 0.7, 8, glaze, 150, 5, 0.8, {0.05, 0.6, 1, 0}},
    };
    // Out-of-range layers take the nearest row. The first three rows admit every 8-bit focus value
    // with maxFocus 255; the last two stop at 200 and 150.
    const Row& r = rows[std::clamp(layer, 0, 4)];
    StampLayer out;
    // The name is a string literal, so it stays valid after the local rows are gone.
    out.brush = r.brush;
    out.pen = false;
    out.scale = JembreBrushScale(diagonal, dpi, touch);
    out.weight = r.weight;
    out.texturePower = r.texturePower;
    out.stepX = r.stepX;
    out.stepY = r.stepY;
    out.randX = out.randY = 1;
    out.probability = r.probability;
    out.maxFocus = r.maxFocus;
    out.randRGB = r.randRGB;
    out.waveAmplitude = r.wave;
    out.antiAlias = true;
    // Only an upper variance limit.
    out.maxVariance = r.variance;
    out.maxVarianceName = "Stroke Variance / Focus";
    return out;
}

int JembreExpert1::Layer(int target, int layer) {
    if (layer >= 5) {
        return EngineStep(*this, target, false, [](engine1::BrushEngine& engine) {
            // Both curve tables are temporaries that live until this call ends; storing their data
            // pointers in variables first would leave them dangling.
            engine.DetailBlend(engine1::BuiltInLogistic("Detail Blend / focus", {0.01, 1, 0.5, 0.1}).table.data(),
                               engine1::BuiltInLogistic("Detail Wight", {0.03, 0, 0, 0.5}).table.data(), nullptr);
        });
    }
    const engine1::PaintContext1& c = context;
    return PaintStampLayer(*this, target, JembreLayer(layer, c.diagonal, c.dpi, c.Touch, c.Color),
                           layer == 0 ? Sheet::kCanvas : Sheet::kAsIs, false);
}

}  // namespace canvora::painters1
