// main's live preview: a painting context on the bench photo (Base.dl, the
// painters and their *.kai files of the program folder), and a 400-pixel
// preview painted by each shipped skill-2 painter on this thread, as the
// dialogs' worker paints it. Cached: the analysis of the context's analysis
// copy is stored by a first run and loaded by every measured one (the
// record's cache flags), as a preview after the first paints. Uncached: every
// run analyses again. Report the median of the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_photo.h"
#include "bench/bench_picture.h"
#include "host/core/host_ui.h"
#include "host/core/main_app.h"
#include "imaging/image.h"
#include "imaging/scale/image_scale.h"
#include "records/ka_param.h"
#include "support/settings/painter_registry.h"

namespace {

using canvora::host::CMainApp;

constexpr int kPreviewLongSide = 400;
constexpr std::uint32_t kStoreFlags = 6;  // store the analysis
constexpr std::uint32_t kLoadFlags = 10;  // load the stored analysis

// One context on the bench photo for the whole program: opening it costs
// what a dialog's opening costs, which no preview pays.
struct PreviewContext {
    PreviewContext() : app(CANVORA_PROGRAM_DIR, std::make_unique<canvora::host::NoDialogs>()) {
        photo.Copy(&canvora::bench::BenchPhotoImage());
        record.image = &photo;
        record.outWidth = static_cast<std::uint32_t>(photo.width);
        record.outHeight = static_cast<std::uint32_t>(photo.height);
        opened = app.BeginFromParam(&record) == 1;
    }
    ~PreviewContext() { app.CloseContext(); }

    // The photo at preview size, unpainted: the dialog scales it once and
    // copies it into the picture each preview paints.
    const Image& Source() {
        if (!source.valid) {
            const int side = std::max(photo.width, photo.height);
            if (source.Create(std::max(1, photo.width * kPreviewLongSide / side),
                              std::max(1, photo.height * kPreviewLongSide / side), 24))
                (void)IMAGE_Scale(&source, &photo, nullptr, nullptr, 0, 0);
        }
        return source;
    }

    // Paints preview with painter index; false when it did not paint.
    bool Paint(int index, std::uint32_t flags, Image& preview) {
        preview.Copy(&Source());
        if (!preview.valid) return false;
        const std::string script = app.BuildScript(index);
        int cancel = 0;
        KaParam run{};
        run.flags = flags;
        run.outWidth = static_cast<std::uint32_t>(preview.width);
        run.outHeight = static_cast<std::uint32_t>(preview.height);
        run.image = &preview;
        run.AbstDib = app.analysisCopy.get();
        run.cache = app.analysisCache.data();
        run.cacheBytes = static_cast<std::uint32_t>(app.analysisCache.size());
        run.Script = script.c_str();
        run.cancel = &cancel;
        return app.RunPainter(&run) == 1;
    }

    CMainApp app;
    Image photo;
    Image source;
    KaParam record{};
    bool opened = false;
};

PreviewContext& Context() {
    static PreviewContext context;
    return context;
}

void Preview(benchmark::State& state, int index, bool cached) {
    PreviewContext& context = Context();
    if (!context.opened || context.app.LoadPainterSkill(index, 2) != 1) {
        state.SkipWithError("the painter module or the context cannot be opened");
        return;
    }
    Image preview(VMEM_VIRTUAL);
    if (cached && !context.Paint(index, kStoreFlags, preview)) {
        state.SkipWithError("the first preview did not paint");
        return;
    }
    for (auto _ : state) {
        if (!context.Paint(index, cached ? kLoadFlags : kStoreFlags, preview)) {
            state.SkipWithError("the preview did not paint");
            break;
        }
    }
    state.counters["side"] = std::max(preview.width, preview.height);
}

// One benchmark per skill-2 painter of the catalogue, cached and not.
void RegisterPreviews() {
    const canvora::support::PainterRegistry painters = canvora::support::ScanPainters(CANVORA_PROGRAM_DIR, "");
    for (int i = 0; i < painters.Count(); ++i) {
        if (!std::filesystem::exists(painters[i].moduleBasePath + "2")) continue;
        for (const bool cached : {true, false})
            benchmark::RegisterBenchmark((painters[i].name + (cached ? "/cached" : "/uncached")).c_str(),
                                         [i, cached](benchmark::State& state) { Preview(state, i, cached); })
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
    }
}

}  // namespace

int main(int argc, char** argv) {
    canvora::bench::TakePhotoArgument(&argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterPreviews();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
