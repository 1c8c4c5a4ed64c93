// The stroke layers of the stamping painters (Kelvo's pens, Jembre's flat
// brushes, Dravet's markers, Quenby's pastels): each layer one brush
// stamped over the whole picture into the work image, with every number
// built in; the painter gives a layer's values (StampLayer) and the sheet
// the first layer starts from, the frame here runs it.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine1/expert_base1.h"
#include "engine1/strokes/brush_engine.h"

struct MaterialData;

namespace canvora::painters1 {

struct StampLayer {
    const char* brush = nullptr;  // the module's bitmap resource
    bool pen = true;              // LoadPen; else LoadBrush (resized as an image)
    double scale = 1;
    double weight = 1, texturePower = 0;
    double stepX = 1, stepY = 1, randX = 0, randY = 0;  // parts of the brush, of the step
    double probability = 1;
    int minFocus = 0, maxFocus = 255;
    int brightLow = 0, brightHigh = 255;  // window of the dithered channel sum
    int randRGB = 0, randH = 0, randC = 0, randLU = 0, randLD = 0;
    int addChroma = 0, addLightness = 0;
    double waveAmplitude = 0, waveFrequency = 1;
    bool antiAlias = false;
    // The variance curves' V1..V4 (logistic, by focus); none: the engine's default.
    std::optional<std::array<double, 4>> minVariance, maxVariance;
    const char* minVarianceName = "Stroke Min Variance / Focus";
    const char* maxVarianceName = "Stroke Max Variance / Focus";
};

// What the work image holds before the first layer: left as it is, a sheet
// of the material's paper colour (white without a material), a white
// sheet, or a copy of the canvas.
enum class Sheet { kAsIs, kPaper, kWhite, kCanvas };

struct Rgb {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The colour a sheet is laid in (kPaper and kWhite only).
Rgb SheetColour(Sheet sheet, const MaterialData* material);

// The output resolution as the brush scales use it: 1..400.
int ScaleDpi(int dpi);

// One step over a brush engine of the run's images: fn paints (its result
// is ignored: a layer that cannot paint still completes); then progress.
// 1 done, 0 cancelled.
int EngineStep(engine1::ExpertBase1& painter, int target, bool sampleCanvas,
               const std::function<void(engine1::BrushEngine&)>& fn);

// One stroke layer: the sheet, the brush, the settings, the stamps. A brush
// that cannot be loaded leaves the layer unpainted with a debug line naming
// it; the run goes on. 1 done, 0 cancelled.
int PaintStampLayer(engine1::ExpertBase1& painter, int target, const StampLayer& layer, Sheet sheet,
                    bool sampleCanvas);

}  // namespace canvora::painters1
