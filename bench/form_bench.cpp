// The form deformer on the bench photo at its own size, one thread: the
// warps through a bent mesh (the analysis maps, the canvas, both as the Form
// phase runs them) and the mesh deformations themselves. Times per
// megapixel of the canvas are reported as ms_per_MP.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/bench_photo.h"
#include "engine2/form/form_deformer.h"
#include "engine2/standalone_run.h"
#include "imaging/image.h"

namespace {

using canvora::engine2::FormDeformer;

// The photo as 24-bit BGR rows top-down, or a synthetic 2560 x 1600 picture.
QImage Photo() {
    QImage photo(QString::fromStdString(canvora::bench::BenchPhotoPath()));
    if (!photo.isNull()) return photo.convertToFormat(QImage::Format_BGR888);
    QImage synthetic(2560, 1600, QImage::Format_BGR888);
    for (int y = 0; y < synthetic.height(); ++y) {
        uchar* row = synthetic.scanLine(y);
        for (int x = 0; x < synthetic.width(); ++x) {
            row[3 * x + 0] = static_cast<uchar>(x * 255 / synthetic.width() ^ (y & 15));
            row[3 * x + 1] = static_cast<uchar>(y * 255 / synthetic.height() ^ (x & 7));
            row[3 * x + 2] = static_cast<uchar>((x + y) * 7);
        }
    }
    return synthetic;
}

// The photo as a 24-bit picture (rows bottom-up).
std::unique_ptr<Image> PhotoImage() {
    const QImage photo = Photo();
    auto image = std::make_unique<Image>(VMEM_VIRTUAL);
    if (!image->Create(photo.width(), photo.height(), 24)) std::abort();
    for (int y = 0; y < photo.height(); ++y)
        std::memcpy(image->GetRow(photo.height() - 1 - y), photo.constScanLine(y), std::size_t(photo.width()) * 3);
    return image;
}

// One run's canvases and analysis as Setup and the Abstract phase leave
// them, with the mesh bent the way a painter's Form section bends it.
struct FormBench {
    canvora::engine2::StandaloneRun run{*PhotoImage(), 4711};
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
