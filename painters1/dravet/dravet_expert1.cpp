/*
 * Turns a layer number into pen settings and paints with them, or blends the canvas back for the
 * closing layer. Layer passes numbers below 4 through DravetLayer, which sizes its pen with
 * DravetPenScale, to PaintStampLayer; from 4 on it runs BrushBack instead. Layer 0 lays the paper
 * sheet and the later ones work on what is there, so it has to run first.
 */
#include "painters1/dravet/dravet_expert1.h"

#include <algorithm>
#include <cmath>

#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"

namespace canvora::painters1 {

using engine1::InterpolateSlider;

double DravetPenScale(double size, int diagonal, int dpi, int touch) {
    const double k = InterpolateSlider(0.8, 1, 1.25, touch);
    // The cap follows the canvas, so a small picture does not get huge pens: at diagonal 1000 and
    // k 1 it is 3.571, just under the formula's 3.574 at 300 dpi and size 1.
    const double upper = std::min(10.0, diagonal * k * 0.2 / 56);
    // The floor is applied last and wins over the cap. At diagonal 100 and k 1 the cap is 0.36,
    // yet the result is 0.5.
    return std::max(std::min(std::pow(diagonal, 0.3) * size * ScaleDpi(dpi) * k * 0.0015, upper), k * 0.5);
}

StampLayer DravetLayer(int layer, int diagonal, int dpi, int touch, int color) {
    auto at = [color](double low, double mid, double high) {
        return engine1::TruncatedSlider(low, mid, high, color);
    };
    // These feed the first two layers only; the last two have fixed values, so Color does not
    // change them.
    const int r = at(30, 40, 60), h = at(5, 10, 15), c = at(20, 40, 60), lu = at(15, 20, 30), ld = at(30, 40, 60);
    // The rows below are filled by position, so a field added or moved here must be added or moved
    // in each row too.
    struct Row {
        const char* pen;
        double size, stepX, stepY, randX, randY;
        int minFocus, brightHigh, randRGB, randH, randC, randLU, randLD, addChroma, addLightness;
        double wave;
        std::array<double, 4> minVariance, maxVariance;
    };
    // The broad marker over the darks first (brightness up to 150, then 80),
    // then finer strokes where the picture is busier and in focus.
    const Row rows[] = {
        {"PEN3", 1, 0.1, 0.2, 0.2, 0.2, 0, 150, r, h, c, lu, ld, 10, 0, 0.1, {0, 0, 0, 0}, {0, 0, 1, 1}},
        {"PEN2", 1, 0.4, 0.4, 0.1, 0.1, 20, 80, r / 2, 0, c, 0, ld, 10, -20, 0.2, {0.01, 1, 0.05, 0}, {0.01, 1, 0.05, 1}},
        {"PEN1", 1, 1, 0.8, 0.1, 1, 20, 255, 0, 0, 0, 0, 0, 0, 20, 0.2, {0.01, 1, 0.05, 0}, {0.01, 1, 0.05, 1}},
        {"PEN2", 0.6, 0.4, 0.4, 0.1, 0.1, 120, 255, 0, 0, 0, 0, 0, 10, -10, 0.2, {0.01, 1, 0.5, 0.1}, {0.01, 1, 0.5, 1}},
    };
    // A number out of range takes the nearest row instead of reading past the table.
    const Row& row = rows[std::clamp(layer, 0, 3)];
    // Fields not set below, such as pen and probability, keep StampLayer's defaults.
    StampLayer out;
    out.brush = row.pen;
    out.scale = DravetPenScale(row.size, diagonal, dpi, touch);
    out.weight = 1;
    out.texturePower = 0;  // every stamp a flat colour
    out.stepX = row.stepX;
    out.stepY = row.stepY;
    out.randX = row.randX;
    out.randY = row.randY;
    out.minFocus = row.minFocus;
    out.brightHigh = row.brightHigh;
    out.randRGB = row.randRGB;
    out.randH = row.randH;
    out.randC = row.randC;
    out.randLU = row.randLU;
    out.randLD = row.randLD;
    out.addChroma = row.addChroma;
    out.addLightness = row.addLightness;
    out.waveAmplitude = row.wave;
    out.minVariance = row.minVariance;
    out.maxVariance = row.maxVariance;
    return out;
}

int DravetExpert1::Layer(int target, int layer) {
    if (layer >= 4) {
        const int touch = context.Touch;
        return EngineStep(*this, target, true, [touch](engine1::BrushEngine& engine) {
            // The low and middle values are equal for both settings, so it is the high value that
            // makes Touch matter.
            const double power = InterpolateSlider(0.8, 0.8, 0.6, touch);
            const double clean = std::max(0.0, InterpolateSlider(0.1, 0.1, 0.3, touch));
            engine.BrushBack(engine1::BuiltInLogistic("Decrese from Edge / focus", {0.01, 1, 0.5, 0.3}).table.data(),
                             engine1::BuiltInLogistic("Wight", {0.05, 0, 0, power}).table.data(),
                             engine1::BuiltInLogistic("Detail Color Correction", {0.04, 0.5, 0, 0.9}).table.data(),
                             engine1::BuiltInLogistic("Clean / Focus", {0.07, 0.7, 1, clean}).table.data());
        });
    }
    const engine1::PaintContext1& c = context;
    return PaintStampLayer(*this, target, DravetLayer(layer, c.diagonal, c.dpi, c.Touch, c.Color),
                           layer == 0 ? Sheet::kPaper : Sheet::kAsIs, true);
}

}  // namespace canvora::painters1
