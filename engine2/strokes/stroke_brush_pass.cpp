// The brush passes of StrokeExpert: the pass parameters of section
// "Brush<pass>" into the run's stroke renderer, then the strokes.
#include <algorithm>
#include <cstdio>

#include "engine/curves/curve_table.h"
#include "engine/profile/truncated_value.h"
#include "engine2/palette/low_palette.h"
#include "engine2/strokes/stroke_expert.h"
#include "support/debug_message.h"

namespace canvora::engine2 {
namespace {

// Curve kind of the pass tables: logistic.
constexpr int kLogisticKind = 3;
// Whole profile numbers stop far beyond any setting, so nothing derived overflows.
constexpr double kProfileLimit = 1 << 24;
constexpr double kLargestReal = 1e9;

}  // namespace

int StrokeExpert::Brush(int target, const char* name) {
    const int pass = ++passCounter;
    if (pass > numberOfPasses) {
        canvora::support::DebugMessage("Bad Stroke Call");
        return 0;
    }
    char section[32];
    std::snprintf(section, sizeof section, "Brush%d", pass);
    const int slider = context.Touch;
    auto real = [&](const char* key, double low, double high) { return GetClamped(slider, section, key, low, high); };
    auto whole = [&](const char* key, int low = -(1 << 24), int high = 1 << 24) {
        return std::clamp(engine::TruncatedValue(GetValue(slider, section, key), kProfileLimit), low, high);
    };

    StrokeRenderer& strokes = Strokes();
    StrokeSources& sources = strokes.sources;
    sources.resources = &CanvoraFindResource;
    sources.brushName = name ? name : "";
    sources.front = context.Front();
    sources.back = context.Back();
    // A painter that never built the mask has no regions to give border strokes.
    const LowPalette* palette = Regions().Palette();
    sources.regions = palette ? RegionColors{palette->NumberOfLow(), palette->DistanceTbl(), context.palette}
                              : RegionColors{};

    StrokePass& p = strokes.pass;
    p.antiAlias = whole("AntiAlias");
    p.direction = whole("Direction");
    p.scale = real("Scale", -kLargestReal, kLargestReal);
    p.wight = real("Wight", 0, 1);
    p.prob = real("Prob", 0, 1);
    p.stepX = real("StepX", -kLargestReal, kLargestReal);
    p.stepY = real("StepY", -kLargestReal, kLargestReal);
    p.randX = real("RandX", -kLargestReal, kLargestReal);
    p.randY = real("RandY", -kLargestReal, kLargestReal);
    p.texPow = real("TexPow", 0, 10);
    p.waveAmp = real("WaveAmp", 0, kLargestReal);
    p.waveFrq = real("WaveFrq", -kLargestReal, kLargestReal);
    p.minSkip = real("MinSkip", 0, 1);
    p.maxSkip = real("MaxSkip", 0, 1);
    p.maskMode = whole("MaskMode");
    p.minF = whole("MinF", 0, 255);
    p.maxF = whole("MaxF", 0, 255);
    p.minL = whole("MinL", 0, 255);
    p.maxL = whole("MaxL", 0, 255);
    p.noiseF = whole("NoiseF", 0, 256);
    p.skipVec = whole("SkipVec");
    p.escWight = whole("EscWight", 0, 256);
    p.twistMode = whole("TwistMode");
    p.twistStep = whole("TwistStep");
    p.twistSmooth = whole("TwistSmooth");
    p.twistDiff = whole("TwistDiff");
    p.contrastMode = whole("ContrastMode");
    p.randRGB = whole("RandRGB");
    p.randH = whole("RandH");
    p.randC = whole("RandC");
    p.randLU = whole("RandLU");
    p.randLD = whole("RandLD");
    p.addH = whole("AddH", -252, 252);
    p.addC = whole("AddC", -255, 255);
    p.addL = whole("AddL", -255, 255);
    p.ditherDiv = whole("DitherDiv", 1, 255);
    // Only a weight strictly between none and full sets the background apart.
    if (p.escWight >= 1 && p.escWight <= 255) {
        p.escapeIndex = Regions().BackgroundIndex();
    } else {
        p.escWight = 256;
        p.escapeIndex = context.paletteCount;
    }

    // The tables live on this frame until the strokes are painted. A curve
    // whose first and last entries are both 0 counts as none where it may.
    engine::CurveTable maxVariance, minVariance, skipProb, peripheral, twistStep, twistLength, twistEdge, texture,
        contrast;
    auto read = [&](engine::CurveTable& curve, const char* key) {
        GetCurve(&curve, section, key, slider, kLogisticKind);
        return &curve.table;
    };
    auto optional = [&](engine::CurveTable& curve, const char* key) -> const LevelTable* {
        const LevelTable* table = read(curve, key);
        return (*table)[0] == 0 && (*table)[255] == 0 ? nullptr : table;
    };
    StrokeCurves& c = strokes.curves;
    c = StrokeCurves{};
    if (p.twistMode != 0) {
        c.twistStep = optional(twistStep, "TwistStep");
        c.twistLength = optional(twistLength, "TwistLength");
        c.twistEdge = optional(twistEdge, "TwistEdge");
    } else {
        c.minVariance = read(minVariance, "Min Variance");
        c.maxVariance = read(maxVariance, "Max Variance");
        c.skipProb = read(skipProb, "SkipProb");
        c.peripheralProb = optional(peripheral, "PeripheralProb");
    }
    c.texture = optional(texture, "Texture");
    c.contrast = optional(contrast, "Contrast");

    Stroke();
    // The tables are gone with this frame.
    c = StrokeCurves{};
    percent = target;
    Progress();
    if (pass == numberOfPasses) context.Flip();
    return 1;
}

void StrokeExpert::Stroke() {
    StrokeRenderer& strokes = Strokes();
    if (strokes.Prepare()) strokes.Paint();
}

}  // namespace canvora::engine2
