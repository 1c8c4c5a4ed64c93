// The form deformer on the bench photo at its own size, one thread: the
// warps through a bent mesh (the analysis maps, the canvas, both as the Form
// phase runs them) and the mesh deformations themselves. Times per
// megapixel of the canvas are reported as ms_per_MP.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_photo.h"
#include "bench/bench_picture.h"
#include "engine2/form/form_deformer.h"
#include "engine2/standalone_run.h"
#include "imaging/image.h"

namespace {

using canvora::engine2::FormDeformer;

// One run's canvases and analysis as Setup and the Abstract phase leave
// them, with the mesh bent the way a painter's Form section bends it.
struct FormBench {
    canvora::engine2::StandaloneRun run{canvora::bench::BenchPhotoImage(), 4711};
    std::unique_ptr<FormDeformer> mesh;
    std::uint8_t table[256];

    FormBench() {
        run.abstract->Create();
        canvora::engine2::PaintContext& context = run.context;
        context.focusCount = 1;
        context.focusX[0] = context.analysisWidth * 2 / 3;
        context.focusY[0] = context.analysisHeight / 2;
        context.focusStrength[0] = 200;
        for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(64 + i / 2);
        mesh = std::make_unique<FormDeformer>(&context);
        Bend();
    }

    void Bend() {
        mesh->Reset();
        mesh->Zoom(1.3);
        mesh->Cardioid(0.05, 0.5, 1);
        mesh->Zigzag(0.6, 0.5, table);
        mesh->Shear(2, 0.02);
        mesh->CenterZoom(1.05);
        mesh->MaxErr(0.5);
    }

    double Megapixels() const { return double(run.canvasA.width) * run.canvasA.height / 1e6; }
};

FormBench& Bench() {
    static FormBench bench;
    return bench;
}

// Runs one step of the deformer per iteration; 0 from it is a failure.
void BM_Form(benchmark::State& state, int (*step)(FormBench&)) {
    FormBench& b = Bench();
    for (auto _ : state) {
        if (!step(b)) state.SkipWithError("stopped");
        benchmark::ClobberMemory();
    }
    const double mp = b.Megapixels();
    // The value is milliseconds per megapixel (the library prints it with an "s").
    state.counters["ms_per_MP"] =
        benchmark::Counter(mp / 1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * std::int64_t(b.run.canvasA.width) * b.run.canvasA.height);
}

// As the Form phase runs it: the analysis maps, then the canvas.
BENCHMARK_CAPTURE(BM_Form, Apply, [](FormBench& b) { return b.mesh->Apply(); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Form, WarpCanvas, [](FormBench& b) { return b.mesh->Warp(); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Form, WarpAnalysis, [](FormBench& b) { return b.mesh->WarpAnalysis(); })
    ->Unit(benchmark::kMillisecond);
// The deformations of the mesh alone (independent of the picture's size).
BENCHMARK_CAPTURE(BM_Form, BendMesh, [](FormBench& b) { return b.Bend(), 1; })->Unit(benchmark::kMillisecond);

}  // namespace

CANVORA_BENCHMARK_MAIN();
