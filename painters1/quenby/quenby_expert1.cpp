/*
 * Builds a pastel picture from four stamped layers and a closing detail blend. Layer picks the
 * branch by number; for a stamped layer, QuenbyLayer turns a table row and the sliders into brush
 * settings, with one scale from QuenbyPastelScale shared by all four.
 */
#include "painters1/quenby/quenby_expert1.h"

#include <algorithm>
#include <cmath>

#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"

namespace canvora::painters1 {

using engine1::InterpolateSlider;

double QuenbyPastelScale(int diagonal, int dpi, int touch) {
    const double k = InterpolateSlider(0.6, 1, 1.5, touch);
    double s = std::min(std::pow(diagonal, 0.3) * ScaleDpi(dpi) * k * 0.001, 6.0);
    // Keeps the stick small on small pictures: with k = 1, a diagonal of 840 allows at most 2.
    s = std::min(s, diagonal * k * 0.1 / 42);
    // The floor comes last and so wins below a diagonal of 120, whatever k is. At 84 and k = 1 the
    // limit of 0.2 is raised to 2 / 7, about 0.29.
    return std::max(s, 2 * k / 7);
}

StampLayer QuenbyLayer(int layer, int diagonal, int dpi, int touch, int color) {
    const int jitter = engine1::TruncatedSlider(5, 10, 15, color);
    struct Row {
        const char* pastel;
        double weight, step, rand;
        int minFocus;
        double wave;
        std::array<double, 4> minVariance, maxVariance;
    };
    // The side of the stick for the ground, then ever smaller tips that ask
    // for more texture under them and keep to the parts in focus.
    const Row rows[] = {
        {"PAS3", 1, InterpolateSlider(0.4, 0.42, 0.45, touch), 0.2, 0, 0.4, {0, 0, 0, 0}, {0, 0, 1, 1}},
        {"PAS2", 0.7, 0.6, 0.5, 0, 0.6, {0.01, 0, 0.2, 0.01}, {0, 1, 1, 1}},
        {"PAS1", 0.7, 0.5, 0.5, 50, 0.6, {0.02, 0.5, 0.2, 0.01}, {0, 1, 1, 1}},
        {"PAS0", 0.7, 0.4, 0.5, 100, 0.6, {0.02, 1, 0.2, 0.01}, {0, 1, 1, 1}},
    };
    // A number outside 0 to 3 takes the nearest row instead of reading past the table.
    const Row& r = rows[std::clamp(layer, 0, 3)];
    StampLayer out;
    out.brush = r.pastel;
    out.scale = QuenbyPastelScale(diagonal, dpi, touch);
    out.weight = r.weight;
    out.texturePower = InterpolateSlider(0.2, 0.25, 0.3, touch);
    out.stepX = out.stepY = r.step;
    out.randX = out.randY = r.rand;
    out.minFocus = r.minFocus;
    out.randRGB = out.randLU = jitter;
    out.waveAmplitude = r.wave;
    out.minVariance = r.minVariance;
    out.maxVariance = r.maxVariance;
    return out;
}

int QuenbyExpert1::Layer(int target, int layer) {
    if (layer >= 4) {
        // The curve tables are built within the call itself, so count on these pointers only until
        // DetailBlend returns.
        return EngineStep(*this, target, true, [](engine1::BrushEngine& engine) {
            engine.DetailBlend(engine1::BuiltInLogistic("Detail Blend / focus", {0.02, 0.45, 1, 0.15}).table.data(),
                               engine1::BuiltInLogistic("Detail Wight", {0.03, 0.5, 0, 0.5}).table.data(),
                               engine1::BuiltInLogistic("Detail Color Correction", {0.07, 0.5, 0.15, 0.85}).table.data());
        });
    }
    // Only layer 0 asks for the white sheet; the others paint on what is there, so it has to run
    // first.
    const engine1::PaintContext1& c = context;
    // Always a white sheet, also under a material.
    return PaintStampLayer(*this, target, QuenbyLayer(layer, c.diagonal, c.dpi, c.Touch, c.Color),
                           layer == 0 ? Sheet::kWhite : Sheet::kAsIs, true);
}

}  // namespace canvora::painters1
