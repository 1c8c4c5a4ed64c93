// act's drawing of a 64 x 64 toolbar button and a 1024 x 1024 portrait at
// shift 2, one thread (the pictures: bench/act_pictures/). BM_ScanButton and
// BM_ScanPortrait time the scan conversion alone, every drawn record turned
// into coverage rows with the edge distance measured where its layer profile
// or paint asks for it, as the renderer does, into a sink that only sums
// what it is handed. The user interface draws dozens of pictures at
// start-up: a button should take under 2 ms and a portrait under 150 ms,
// light and shadows included.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "act/format/act_document.h"
#include "act/render/scan_converter.h"
#include "act/render/shape_outline.h"
#include "bench/act_pictures/act_bench_pictures.h"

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
            const bool edgeDistance =
                (record.layer && record.layer->profile != kProfileFlat) || record.paint->kind == kEdgeRamp;
            measured += edgeDistance;
            converter.Fill(edges, {side, side, shift, false, mode, edgeDistance}, sink);
        }
    }
    benchmark::DoNotOptimize(sink.sum);
    state.counters["records"] = static_cast<double>(document.Records().size());
    state.counters["measured"] = measured;
}

void BM_ScanButton(benchmark::State& state) { ScanConversion(state, canvora::bench::ActButtonText(), 64); }
void BM_ScanPortrait(benchmark::State& state) { ScanConversion(state, canvora::bench::ActPortraitText(), 1024); }

BENCHMARK(BM_ScanButton)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanPortrait)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
