// The skill-1 brush painters' ground and strokes on the bench photo at its
// own size, one thread: the region ground (three focus levels of 4, 8 and
// 16 colours, painted with their mean colours) and the brush engine's
// Scatter for every palette colour with a 100 x 50 brush at scale 4 (400 x
// 200 pixels, steps and jitter of half the brush), beside ImageMagick's
// `convert photo -paint 4 out.png` on one thread in the same run (that one
// decodes and writes the file too). "s/MP" is the time per megapixel.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/bench_photo.h"
#include "bench/brush_engine_fixture.h"
#include "engine/random/random_seed.h"
#include "engine1/regions/region_painter.h"
#include "engine1/strokes/brush_engine.h"
#include "bench/convert_paint.h"
#include "imaging/image.h"

namespace {

using namespace canvora::engine1;
using canvora::bench::Canvas;
using canvora::bench::FindBrush;
using canvora::bench::Shared;

void PerMegapixel(benchmark::State& state, double megapixels) {
    state.counters["s/MP"] =
        benchmark::Counter(megapixels * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RegionGround(benchmark::State& state) {
    Canvas& c = Shared();
    const int fmax[] = {85, 170, 256}, colors[] = {4, 8, 16}, merge[] = {2, 1, 0};
    for (auto _ : state) {
        state.PauseTiming();
        c.Restore();
        state.ResumeTiming();
        RegionPainter painter(c.context);
        painter.Layers(3, fmax, colors, merge, false);
        painter.LabelStats();
        painter.PaintRegions();
        benchmark::ClobberMemory();
    }
    PerMegapixel(state, c.Megapixels());
}
BENCHMARK(RegionGround)->Unit(benchmark::kMillisecond);

void ScatterOvalBrushAtScale4(benchmark::State& state) {
    Canvas& c = Shared();
    c.Restore();
    for (auto _ : state) {
        canvora::engine::SetRandomSeed(1);
        BrushEngine engine(&c.canvas, &c.work, &c.focus, &c.labels);
        if (!engine.LoadBrush(&FindBrush, "Oval", 1.0, 4.0, 0.5)) {
            state.SkipWithError("brush refused");
            return;
        }
        engine.SetStep(0.5, 0.5);
        engine.SetRand(0.5, 0.5);
        engine.SetProb(1);
        engine.SetWave(0.2, 1);
        engine.SetAntiAlias(true);
        for (int i = 0; i < c.lowCount; ++i) engine.Scatter(i, 0, 0);
        benchmark::ClobberMemory();
    }
    state.counters["colours"] = c.lowCount;
    PerMegapixel(state, c.Megapixels());
}
BENCHMARK(ScatterOvalBrushAtScale4)->Unit(benchmark::kMillisecond);

void ConvertPaint4(benchmark::State& state) {
    if (canvora::bench::RunConvertPaint4(state)) PerMegapixel(state, Shared().Megapixels());
}
BENCHMARK(ConvertPaint4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

CANVORA_BENCHMARK_MAIN();
