// act's scan conversion alone, one thread, at shift 2: a 64 x 64 toolbar
// button (a rounded frame, a face and a stroked glyph) and a 1024 x 1024
// picture of 60 shapes (discs, stars and stroked curves), coverage handed to
// a sink that only sums it; with and without the edge-distance measure the
// lit layers ask for. The renderer's shading comes on top of these times.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "act/render/outline_builder.h"
#include "act/render/scan_converter.h"

namespace {

using canvora::act::CoverageRow;
using canvora::act::CoverageSink;
using canvora::act::EdgeList;
using canvora::act::OutlineBuilder;
using canvora::act::PathPoint;
using canvora::act::ScanConverter;

struct SumSink : CoverageSink {
    long long sum = 0;
    void ShadeRow(const CoverageRow& row) override {
        for (int x = row.left; x <= row.right; ++x) sum += row.coverage[x];
    }
};

struct Shape {
    std::vector<PathPoint> points;
    bool closed;
    int mode;
};

// A ring of control points (a smooth closed curve) or corners (a star).
Shape Ring(double cx, double cy, double r, int n, int type, double inner, double width, int mode) {
    Shape s{{}, true, mode};
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        const double radius = (type == PathPoint::kCorner && i % 2) ? r * inner : r;
        s.points.push_back({type, cx + radius * std::cos(a), cy + radius * std::sin(a), width});
    }
    return s;
}

std::vector<Shape> Button(double k) {
    return {Ring(32 * k, 32 * k, 30 * k, 8, PathPoint::kControl, 1, 2 * k, 3),
            Ring(32 * k, 32 * k, 24 * k, 8, PathPoint::kControl, 1, 1 * k, 2),
            {{{1, 18 * k, 40 * k, 3 * k},
              {3, 26 * k, 20 * k, 4 * k},
              {3, 38 * k, 44 * k, 4 * k},
              {1, 46 * k, 22 * k, 3 * k}},
             false,
             1}};
}

std::vector<Shape> Portrait(double k) {
    std::vector<Shape> shapes;
    for (int i = 0; i < 60; ++i) {
        const double cx = (97 * i) % 1024 * k, cy = (331 * i) % 1024 * k, r = (40 + (i * 37) % 160) * k;
        if (i % 3 == 0) shapes.push_back(Ring(cx, cy, r, 12, PathPoint::kControl, 1, 3 * k, 3));
        else if (i % 3 == 1) shapes.push_back(Ring(cx, cy, r, 10, PathPoint::kCorner, 0.45, 2 * k, 2));
        else
            shapes.push_back({{{1, cx - r, cy, 2 * k}, {3, cx - r / 2, cy - r, 6 * k}, {3, cx + r / 2, cy + r, 6 * k},
                               {1, cx + r, cy, 2 * k}},
                              false,
                              1});
    }
    return shapes;
}

void Draw(benchmark::State& state, int side, std::vector<Shape> (*make)(double), bool edgeDistance) {
    const int shift = 2;
    const std::vector<Shape> shapes = make(1 << shift);
    EdgeList edges;
    ScanConverter converter;
    SumSink sink;
    for (auto _ : state) {
        for (const Shape& s : shapes) {
            edges.Clear();
            OutlineBuilder builder(edges);
            builder.AddSubpath(s.points, s.closed);
            converter.Fill(edges, {side, side, shift, false, s.mode, edgeDistance}, sink);
        }
    }
    benchmark::DoNotOptimize(sink.sum);
}

void BM_Button64(benchmark::State& state) { Draw(state, 64, Button, state.range(0) != 0); }
void BM_Portrait1024(benchmark::State& state) { Draw(state, 1024, Portrait, state.range(0) != 0); }

BENCHMARK(BM_Button64)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Portrait1024)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
