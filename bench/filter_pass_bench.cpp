// The filter pass on a real photo at its own size, one thread: the reference
// blur, the per-pixel steps and the directional walk with the settings a
// painter profile gives, from no walk to a walk at every pixel. The counter
// "s/MP" is the time per megapixel of canvas (m = milliseconds).
//
// The analysis is made once as a painting makes it (Abstract::Create and the
// focus filters of the Abstract phase), and the focus plane is its focus map
// enlarged to the canvas, as the Filter phase makes it.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_photo.h"
#include "bench/bench_picture.h"
#include "bench/bench_run.h"
#include "engine2/filters/filter_pass.h"
#include "imaging/image.h"

namespace {

using canvora::engine2::ByteCurve;
using canvora::engine2::FilterPassParams;

canvora::bench::AnalysedPhoto& Run() {
    static canvora::bench::AnalysedPhoto run;
    return run;
}

using canvora::bench::Logistic;

// Kelvo-like: a spot of 20, a pull toward the reference in the background
// and an edge sharpening in the subject; no walk.
FilterPassParams Plain(int mode) {
    FilterPassParams p;
    p.useHsv = mode == 2 || mode == 4;
    p.hueStep = mode >= 2;
    p.spot = 20;
    p.smooth = Logistic(0.03, 0.5, 0.12, 0.0);
    p.sharp = Logistic(0.05, 0.0, 0.0, 1.0);
    p.edgeDetect = Logistic(0.04, 0.3, 0.0, 1.0);
    p.edgeCurve = Logistic(0.03, 0.1, 0.0, 0.4);
    return p;
}

// The walk on top: where the focus is above minFocus and the pixel is at
// least minDiff from the reference.
FilterPassParams Walking(int minFocus, int minDiff, int length, bool contrast) {
    FilterPassParams p = Plain(1);
    p.emsMinFocus = minFocus;
    p.emsMinDiff = minDiff;
    p.emsLength = length;
    p.emsProtect = 40;
    p.emsNumVec = 8;
    if (contrast) p.emsContrast = Logistic(0.05, 0.0, 0.0, 0.3);
    return p;
}

void FilterPassOnPhoto(benchmark::State& state, FilterPassParams params) {
    canvora::engine2::StandaloneRun& run = Run().run;
    canvora::engine2::FilterPass pass(&run.context);
    for (auto _ : state) {
        run.context.front = 1;
        pass.Apply(params);
        benchmark::ClobberMemory();
    }
    const double megapixels = double(run.canvasA.width) * run.canvasA.height / 1e6;
    state.counters["s/MP"] =
        benchmark::Counter(megapixels * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(FilterPassOnPhoto, Mode1_NoWalk, Plain(1))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterPassOnPhoto, Mode3_NoWalk_HueStep, Plain(3))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterPassOnPhoto, Mode4_NoWalk_Hsv, Plain(4))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterPassOnPhoto, Walk16_Subject_Diff30, Walking(200, 30, 16, false))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterPassOnPhoto, Walk16_Everywhere, Walking(-1, 0, 16, false))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterPassOnPhoto, Walk16_Everywhere_Contrast, Walking(-1, 0, 16, true))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterPassOnPhoto, Walk64_Everywhere, Walking(-1, 0, 64, false))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterPassOnPhoto, Walk256_Everywhere, Walking(-1, 0, 256, false))->Unit(benchmark::kMillisecond);

CANVORA_BENCHMARK_MAIN();
