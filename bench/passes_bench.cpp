// The material pass (canvas, paper and plaster on a 2560 x 1600 output), the
// detail pass, the region mask and the shading pass on the bench photo, one
// thread, in place on the front canvas as the phases run them. "per_MP" is
// the time per megapixel.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "base/material_store.h"
#include "bench/bench_photo.h"
#include "bench/bench_picture.h"
#include "bench/bench_run.h"
#include "engine/color/color_distance.h"
#include "engine2/analysis/abstract.h"
#include "engine2/mask/ka_mask.h"
#include "engine2/passes/image_pass.h"
#include "engine2/passes/material_pass.h"
#include "imaging/scale/image_scale.h"
#include "imaging/scale/row_bands.h"

namespace {

using canvora::engine2::LevelTable;

void Made(bool made) {
    if (!made) throw std::runtime_error("the bench pictures cannot be made");
}

// One run's context around the photo: front canvas A holds the photo, back
// canvas B a softened copy (the picture "before the strokes"), focus rising
// from left to right.
struct PhotoRun {
    canvora::engine2::PaintContext context;
    Image canvasA, canvasB, focus, region, analysis;
    canvora::engine::ColorDistance distance;
    std::unique_ptr<canvora::engine2::Abstract> abstract;
    int cancel = 0;

    PhotoRun() {
        AllowScaleThreads(false);
        const Image& photo = canvora::bench::BenchPhotoImage();
        const int w = photo.width, h = photo.height;
        canvasA.Copy(&photo);
        // Softened: down to a quarter and back up.
        Image small;
        Made(small.Create(w / 4, h / 4, 24) && IMAGE_Scale(&small, &photo, nullptr, nullptr, 0x12, BOUND_CLAMP) &&
             canvasB.Create(w, h, 24) && IMAGE_Scale(&canvasB, &small, nullptr, nullptr, 0x12, BOUND_CLAMP) &&
             focus.Create(w, h, 8) && region.Create(w, h, 8) && analysis.Create(400, 400 * h / w, 24) &&
             IMAGE_Scale(&analysis, &photo, nullptr, nullptr, 0, BOUND_CLAMP));
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = focus.GetRow(y);
            for (int x = 0; x < w; ++x) row[x] = static_cast<std::uint8_t>(x * 255 / w);
        }
        context.ImageID = 4242;
        context.canvasWidth = w;
        context.canvasHeight = h;
        context.analysisWidth = analysis.width;
        context.analysisHeight = analysis.height;
        context.canvasA = &canvasA;
        context.canvasB = &canvasB;
        context.focusPlane = &focus;
        context.regionMap = &region;
        context.analysisImage = &analysis;
        context.colorDistance = &distance;
        context.cancel = &cancel;
        abstract = std::make_unique<canvora::engine2::Abstract>(&context);
        context.abstract = abstract.get();
    }
    double Megapixels() const { return double(context.canvasWidth) * context.canvasHeight / 1e6; }
};

void PerMegapixel(benchmark::State& state, double megapixels) {
    state.counters["per_MP"] =
        benchmark::Counter(megapixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

LevelTable Ramp(int low, int high) {
    LevelTable t;
    for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(low + (high - low) * i / 255);
    return t;
}

void MaterialPass(benchmark::State& state, int material) {
    PhotoRun run;
    canvora::base::MaterialStore store;
    run.context.materialData =
        &store.Select(material, run.context.canvasWidth, run.context.canvasHeight, 0, 50, &CanvoraFindResource);
    if (run.context.materialData->tileSize <= 0) {
        state.SkipWithError("the material has no texture");
        return;
    }
    const LevelTable weight = Ramp(128, 255);
    const canvora::engine2::MaterialShift shift{40, 10, -40, -10};
    for (auto _ : state) {
        canvora::engine2::MaterialPass pass(&run.context);
        if (!pass.Apply(&run.canvasA, &run.canvasA, weight, shift)) state.SkipWithError("refused");
        benchmark::ClobberMemory();
    }
    state.counters["tile"] = run.context.materialData->tileSize;
    PerMegapixel(state, run.Megapixels());
}

void DetailPass(benchmark::State& state) {
    PhotoRun run;
    const LevelTable wight = Ramp(64, 255), edge = Ramp(0, 255), diff = Ramp(40, 255), red = Ramp(0, 255);
    for (auto _ : state) {
        canvora::engine2::ImagePass pass(&run.context);
        if (!pass.Detail(1, wight, edge, &diff, &red, nullptr, nullptr)) state.SkipWithError("refused");
        benchmark::ClobberMemory();
    }
    PerMegapixel(state, run.Megapixels());
}

// Reform, Measure and FillRegions over the analysis of the photo; the fill
// writes the back canvas, so every round starts from the same picture.
void RegionMask(benchmark::State& state) {
    PhotoRun run;
    if (!run.abstract->Create()) state.SkipWithError("no analysis");
    for (auto _ : state) {
        canvora::engine2::KaMask mask(&run.context);
        if (!mask.Reform(&run.canvasB, &run.canvasA, canvora::bench::BrushMaskParts(), 8, nullptr, nullptr) || !mask.Measure() ||
            !mask.FillRegions(0, nullptr, nullptr, nullptr))
            state.SkipWithError("refused");
        benchmark::ClobberMemory();
    }
    PerMegapixel(state, run.Megapixels());
}

// The shading of the stroke test painter's profile at a base stroke size of
// 1600 (length 64, height 960, smoothing 24) over the regions of the photo's mask.
void ShadingPass(benchmark::State& state) {
    PhotoRun run;
    if (!run.abstract->Create()) state.SkipWithError("no analysis");
    canvora::engine2::KaMask mask(&run.context);
    if (!mask.Reform(&run.canvasB, &run.canvasA, canvora::bench::BrushMaskParts(), 8, nullptr, nullptr) || !mask.Measure())
        state.SkipWithError("no mask");
    canvora::engine2::ShadingParams p;
    p.length = 64;
    p.height = 960;
    p.smooth = 24;
    p.angleH = 135;
    p.angleV = 45;
    p.diffusive = 200;
    p.lightBase = 181;
    p.specular = 24;
    p.specularPow = 12;
    p.wight = Ramp(128, 255);
    p.bevel = Ramp(0, 255);
    for (auto _ : state) {
        if (!canvora::engine2::ImagePass(&run.context).Shading(mask, p)) state.SkipWithError("refused");
        benchmark::ClobberMemory();
    }
    PerMegapixel(state, run.Megapixels());
}

}  // namespace

BENCHMARK_CAPTURE(MaterialPass, Canvas1, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MaterialPass, Paper, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MaterialPass, Plaster, 14)->Unit(benchmark::kMillisecond);
BENCHMARK(DetailPass)->Unit(benchmark::kMillisecond);
BENCHMARK(RegionMask)->Unit(benchmark::kMillisecond);
BENCHMARK(ShadingPass)->Unit(benchmark::kMillisecond);

CANVORA_BENCHMARK_MAIN();
