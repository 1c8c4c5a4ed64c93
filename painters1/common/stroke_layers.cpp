/*
 * Runs one stamped layer as a single progress step. PaintStampLayer wraps the sheet, the brush
 * load, the settings and the stamping in a lambda, and EngineStep calls it once with a fresh
 * BrushEngine over the images of the painter's context. The engine is gone before progress
 * advances, and that advance alone decides between 1 and 0, so a layer left unpainted does not
 * stop the run.
 */
#include "painters1/common/stroke_layers.h"

#include <algorithm>
#include <memory>

#include "engine1/profile/curve_records.h"
#include "records/material_data.h"
#include "support/debug_message.h"

namespace canvora::painters1 {

Rgb SheetColour(Sheet sheet, const MaterialData* material) {
    // A material channel of 300 is laid as 255 and one of -5 as 0. Paper without a material falls
    // through to white.
    if (sheet == Sheet::kPaper && material) {
        return {std::clamp(material->red, 0, 255), std::clamp(material->green, 0, 255),
                std::clamp(material->blue, 0, 255)};
    }
    return {255, 255, 255};
}

int ScaleDpi(int dpi) { return std::clamp(dpi, 1, 400); }

int EngineStep(engine1::ExpertBase1& painter, int target, bool sampleCanvas,
               const std::function<void(engine1::BrushEngine&)>& fn) {
    engine1::PaintContext1& c = painter.Context();
    engine1::ProgressSpan progress(painter, target, 1);
    {
        auto engine = std::make_unique<engine1::BrushEngine>(c.canvas, c.work, c.focusPlane, c.labelPlane);
        engine->SetSourceCanvas(sampleCanvas);
        fn(*engine);
    }
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

int PaintStampLayer(engine1::ExpertBase1& painter, int target, const StampLayer& layer, Sheet sheet,
                    bool sampleCanvas) {
    const MaterialData* material = painter.Context().materialData;
    return EngineStep(painter, target, sampleCanvas, [&](engine1::BrushEngine& engine) {
        // kAsIs takes neither branch, so the strokes go over what the work image already holds.
        // The sheet is dealt with before the brush is loaded, so a failed load does not skip it.
        if (sheet == Sheet::kCanvas) engine.CopyWork();
        if (sheet == Sheet::kPaper || sheet == Sheet::kWhite) {
            const Rgb colour = SheetColour(sheet, material);
            engine.SetStampColor(colour.red, colour.green, colour.blue);
        }
        const int loaded =
            layer.pen ? engine.LoadPen(nullptr, layer.brush, layer.weight, layer.scale, layer.texturePower)
                      : engine.LoadBrush(nullptr, layer.brush, layer.weight, layer.scale,
                                         layer.texturePower);
        if (loaded != 1) {
            support::DebugMessage("%s: the brush %s cannot be loaded, its layer is left out",
                                  painter.PainterName().c_str(), layer.brush ? layer.brush : "");
            // Leaves only the lambda: EngineStep still advances the progress and can return 1.
            return;
        }
        engine.SetStep(layer.stepX, layer.stepY);
        engine.SetRand(layer.randX, layer.randY);
        if (layer.minVariance) engine.SetMinVariance(engine1::BuiltInLogistic(layer.minVarianceName, *layer.minVariance).table.data());
        if (layer.maxVariance) engine.SetMaxVariance(engine1::BuiltInLogistic(layer.maxVarianceName, *layer.maxVariance).table.data());
        engine.SetProb(layer.probability);
        engine.SetFocusRange(layer.minFocus, layer.maxFocus);
        engine.SetHueRange(layer.brightLow, layer.brightHigh);
        engine.SetRandRGB(layer.randRGB);
        engine.SetRandHCL(layer.randH, layer.randC, layer.randLU, layer.randLD);
        engine.SetExtra(0, layer.addChroma, layer.addLightness);
        engine.SetWave(layer.waveAmplitude, layer.waveFrequency);
        engine.SetAntiAlias(layer.antiAlias);
        engine.Stamp();
    });
}

}  // namespace canvora::painters1
