// act's drawing of a 64 x 64 toolbar button and a 1024 x 1024 portrait at
// shift 2, one thread (the pictures: bench/act_pictures/). BM_ScanButton and
// BM_ScanPortrait time the scan conversion alone, every drawn record turned
// into coverage rows with the edge distance measured where its layer profile
// or paint asks for it, as the renderer does, into a sink that only sums
// what it is handed. BM_RenderButton and BM_RenderPortrait time the whole
// rendering through ActRenderer (what each handle of Act.dl draws with) onto
// a target filled with the picture's background: paints, light, height
// layers, soft shadows (bevel 2) and compositing. The user
// interface draws dozens of pictures at start-up: a button should take under
// 2 ms and a portrait under 150 ms, light and shadows included.
//
//   act_render_bench [--png=PREFIX] [benchmark options]
// --png writes PREFIXbutton.png and PREFIXportrait.png, the rendered
// pictures, to look at.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "act/format/act_document.h"
#include "act/render/compose/picture_renderer.h"
#include "act/renderer/act_renderer.h"
#include "act/render/scan_converter.h"
#include "act/render/shape_outline.h"
#include "bench/act_pictures/act_bench_pictures.h"
#include "imaging/image.h"

namespace {

using namespace canvora::act;

// Sums coverage and distances, so nothing is left for the compiler to drop.
struct SummingSink : CoverageSink {
    std::int64_t sum = 0;
    void ShadeRow(const CoverageRow& row) override {
        for (int x = row.left; x <= row.right; ++x) {
            sum += row.coverage[x];
            if (row.edges) sum += row.edges->relative[x] + row.edges->count[x];
        }
    }
};

void Load(ActDocument& document, const std::string& text) {
    if (!document.ReadBytes(canvora::bench::ActPictureBytes(text)))
        throw std::runtime_error("the benchmark's picture cannot be read");
}

void ScanConversion(benchmark::State& state, const std::string& text, int side) {
    ActDocument document;
    Load(document, text);
    const int shift = 2;
    const ActHeader& header = document.Header();
    const ViewTransform view = ViewTransform::ForRendering(
        {0, 0, static_cast<int>(header.width), static_cast<int>(header.height)}, {0, 0, side, side}, shift);
    EdgeList edges;
    ScanConverter converter;
    SummingSink sink;
    int measured = 0;
    for (auto _ : state) {
        measured = 0;
        for (const ActRecord& record : document.Records()) {
            if (!record.IsDrawn()) continue;
            edges.Clear();
            AddShapeOutline(edges, *record.shape, view);
            const int mode = record.shape->IsOpen() ? int{kStrokeOnly} : int{record.paint->mode};
            const bool edgeDistance = MeasuresEdgeDistance(record);
            measured += edgeDistance;
            converter.Fill(edges, {side, side, shift, false, mode, edgeDistance}, sink);
        }
    }
    benchmark::DoNotOptimize(sink.sum);
    state.counters["records"] = static_cast<double>(document.Records().size());
    state.counters["measured"] = measured;
}

// A picture drawn whole, as the library draws it: loaded into an
// ActRenderer, its header's quality, light and layers applied, and rendered
// over a target it first fills with the picture's background.
class WholeRendering {
public:
    WholeRendering(const std::string& text, int side) : side_(side) {
        Load(renderer_, text);
        renderer_.ApplyHeader();
        if (!target_.Create(side, side, 24)) throw std::runtime_error("no target for the benchmark");
    }
    void Draw() {
        if (!renderer_.Rendering(&target_, {0, 0, side_, side_}, false))
            throw std::runtime_error("the benchmark's picture was not rendered");
    }
    // The target as a PNG (rows are stored bottom-up, bytes B, G, R).
    bool Write(const std::string& path) const {
        QImage picture(side_, side_, QImage::Format_BGR888);
        for (int y = 0; y < side_; ++y)
            std::memcpy(picture.scanLine(y), target_.GetRow(side_ - 1 - y), std::size_t(side_) * 3);
        return picture.save(QString::fromStdString(path));
    }

private:
    int side_;
    ActRenderer renderer_;
    Image target_;
};

void Rendering(benchmark::State& state, const std::string& text, int side) {
    WholeRendering picture(text, side);
    for (auto _ : state) picture.Draw();
}

void BM_ScanButton(benchmark::State& state) { ScanConversion(state, canvora::bench::ActButtonText(), 64); }
void BM_ScanPortrait(benchmark::State& state) { ScanConversion(state, canvora::bench::ActPortraitText(), 1024); }
void BM_RenderButton(benchmark::State& state) { Rendering(state, canvora::bench::ActButtonText(), 64); }
void BM_RenderPortrait(benchmark::State& state) { Rendering(state, canvora::bench::ActPortraitText(), 1024); }

BENCHMARK(BM_ScanButton)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanPortrait)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderButton)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderPortrait)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--png=", 6) != 0) continue;
        const std::string prefix = argv[i] + 6;
        for (const auto& [name, text, side] : {std::tuple{"button", canvora::bench::ActButtonText(), 64},
                                               std::tuple{"portrait", canvora::bench::ActPortraitText(), 1024}}) {
            WholeRendering picture(text, side);
            picture.Draw();
            const std::string path = prefix + name + ".png";
            if (!picture.Write(path)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
        }
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        break;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
