// The stroke renderer on the bench photo at its own size, one thread: one
// grid pass and one pass of border strokes with a mid-size bristle brush
// (Simmo's BRUSH1 at a diagonal of 80 pixels), with the settings a brush
// painter's profile gives. Counters: "strokes" and "stamped" (canvas pixels
// under the brush lines) per second, and "per_MP", the time per megapixel.
//
// The analysis, the focus plane and the region mask are made once as a
// painting makes them; each round paints the same pass onto the back canvas.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_photo.h"
#include "bench/bench_run.h"
#include "engine2/mask/ka_mask.h"
#include "engine2/palette/low_palette.h"
#include "engine2/strokes/stroke_renderer.h"

namespace {

using canvora::engine2::LevelTable;
using canvora::engine2::RegionColors;
using canvora::engine2::StrokeRenderer;

using canvora::bench::Logistic;

// The photo analysed, with the region mask of a brush painter.
struct PhotoRun : canvora::bench::AnalysedPhoto {
    std::unique_ptr<canvora::engine2::KaMask> mask;

    PhotoRun() : AnalysedPhoto(4242) {
        run.context.baseStrokeSize = 1600;
        mask = std::make_unique<canvora::engine2::KaMask>(&run.context);
        Require(mask->Reform(&run.canvasB, &run.canvasA, canvora::bench::BrushMaskParts(), 8, nullptr, nullptr) &&
                mask->Measure() && mask->FillRegions(0, nullptr, nullptr, nullptr));
    }
    RegionColors Regions() {
        const canvora::engine2::LowPalette* palette = mask->Palette();
        return {palette->NumberOfLow(), palette->DistanceTbl(), run.context.palette};
    }
};

PhotoRun& Run() {
    static PhotoRun run;
    return run;
}

const LevelTable kMaxVariance = Logistic(0, 0, 0.2, 1.0);
const LevelTable kTexture = Logistic(0, 0, 0.6, 1.0);
const LevelTable kSkip = Logistic(0, 0, 1.0, 0.0);
const LevelTable kTwistLength = Logistic(0, 0, 0.3, 1.0);

void Counters(benchmark::State& state, const StrokeRenderer& strokes, double megapixels) {
    using benchmark::Counter;
    state.counters["strokes"] = Counter(double(strokes.PaintedStrokes()), Counter::kIsIterationInvariantRate);
    state.counters["stamped"] = Counter(double(strokes.StampedPixels()), Counter::kIsIterationInvariantRate);
    state.counters["per_MP"] = Counter(megapixels, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void Pass(benchmark::State& state, bool borders) {
    PhotoRun& photo = Run();
    StrokeRenderer strokes(&photo.run.context);
    strokes.sources = {&CanvoraFindResource, "BRUSH1", &photo.run.canvasA, &photo.run.canvasB, photo.Regions()};
    strokes.pass.scale = 0.05;
    strokes.pass.wight = 0.8;
    strokes.pass.stepX = strokes.pass.stepY = 0.5;
    strokes.pass.randX = strokes.pass.randY = 0.8;
    strokes.pass.texPow = 1.5;
    strokes.pass.waveAmp = 0.2;
    strokes.pass.maxSkip = 0.3;
    strokes.pass.randLU = strokes.pass.randLD = 10;
    strokes.pass.escapeIndex = photo.run.context.paletteCount;
    strokes.curves.texture = &kTexture;
    if (borders) {
        strokes.pass.twistMode = 3;
        strokes.pass.twistDiff = 12;
        strokes.pass.maskMode = 1;
        strokes.curves.twistLength = &kTwistLength;
    } else {
        strokes.pass.maskMode = 1;
        strokes.curves.maxVariance = &kMaxVariance;
        strokes.curves.skipProb = &kSkip;
    }
    if (!strokes.Prepare()) {
        state.SkipWithError("the brush cannot be prepared");
        return;
    }
    for (auto _ : state) {
        strokes.Paint();
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = strokes.Lines();
    Counters(state, strokes, photo.Megapixels());
}

void GridPass(benchmark::State& state) { Pass(state, false); }
void BorderPass(benchmark::State& state) { Pass(state, true); }

}  // namespace

BENCHMARK(GridPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BorderPass)->Unit(benchmark::kMillisecond);

CANVORA_BENCHMARK_MAIN();
