// The brush painters' own passes on the bench photo, one thread: Kelvo's dry
// brush (runs of 4, the front canvas into the back one) and Ornaly's emboss
// relief (in place). "ms_per_MP" is the time per megapixel.
#include <benchmark/benchmark.h>

#include "bench/bench_photo.h"
#include "bench/bench_picture.h"
#include "engine2/passes/dry_brush.h"
#include "engine2/passes/emboss.h"
#include "engine2/standalone_run.h"

namespace {

using canvora::engine2::LevelTable;

struct PassBench {
    canvora::engine2::StandaloneRun run{canvora::bench::BenchPhotoImage(), 4711};
    LevelTable contrast{};
    PassBench() {
        for (int i = 0; i < 256; ++i) contrast[i] = static_cast<std::uint8_t>(i / 4);
    }
    double Megapixels() const { return double(run.canvasA.width) * run.canvasA.height / 1e6; }
};

PassBench& Bench() {
    static PassBench bench;
    return bench;
}

void Report(benchmark::State& state, const PassBench& b) {
    // The value is milliseconds per megapixel (the library prints it with an "s").
    state.counters["ms_per_MP"] = benchmark::Counter(b.Megapixels() / 1000,
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_DryBrush(benchmark::State& state) {
    PassBench& b = Bench();
    for (auto _ : state) {
        if (!canvora::engine2::DryBrushFilter(&b.run.canvasB, &b.run.canvasA, b.contrast, {4}, nullptr))
            state.SkipWithError("refused");
        benchmark::ClobberMemory();
    }
    Report(state, b);
}
BENCHMARK(BM_DryBrush)->Unit(benchmark::kMillisecond);

void BM_Emboss(benchmark::State& state) {
    PassBench& b = Bench();
    for (auto _ : state) {
        // On a fresh copy each time, so every iteration embosses the photo.
        state.PauseTiming();
        b.run.canvasB.Copy(&b.run.canvasA);
        state.ResumeTiming();
        if (!canvora::engine2::EmbossCanvas(&b.run.canvasB, b.contrast, nullptr)) state.SkipWithError("refused");
        benchmark::ClobberMemory();
    }
    Report(state, b);
}
BENCHMARK(BM_Emboss)->Unit(benchmark::kMillisecond);

}  // namespace

CANVORA_BENCHMARK_MAIN();
