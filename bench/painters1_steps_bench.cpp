// The shared skill-1 painter steps (colour, form, cluster contrast, material
// finishing) of each painter's program on the bench photo at its own size,
// one thread, beside `convert photo -paint 4 out.png` on one thread in the
// same run. Each painter runs the engine's GateIn, Low and Focus first (not
// timed); the time reported is the thread CPU time of its shared steps alone.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_photo.h"
#include "bench/bench_picture.h"
#include "bench/convert_paint.h"
#include "bench/painters1_steps_fixture.h"
#include "imaging/image.h"

namespace {

using canvora::bench::BenchPainter1;
using canvora::bench::Painter;
using canvora::bench::Painters;

void SharedSteps(benchmark::State& state) {
    const Painter& painter = Painters()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(painter.name);
    const Image& photo = canvora::bench::BenchPhotoImage();
    BenchPainter1 expert(painter.name, painter.steps);
    for (auto _ : state) {
        state.PauseTiming();
        Image image(VMEM_VIRTUAL);
        image.Copy(&photo);
        state.ResumeTiming();
        if (canvora::bench::PaintOnce(expert, image) != 1) {
            state.SkipWithError("the run failed");
            return;
        }
        state.SetIterationTime(expert.seconds);
    }
    state.counters["Mpixel"] = double(photo.width) * photo.height / 1e6;
}
BENCHMARK(SharedSteps)->DenseRange(0, 15)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void ConvertPaint4(benchmark::State& state) { canvora::bench::RunConvertPaint4(state); }
BENCHMARK(ConvertPaint4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

CANVORA_BENCHMARK_MAIN();
