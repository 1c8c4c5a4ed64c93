// The skill-1 engine's input filters, low-colour quantizer, focus analyses,
// form warp, colour mapping and material overlay on the bench photo at its own size, one
// thread. The counter
// "s/MP" is the time per megapixel of canvas (m = milliseconds). Each
// iteration starts from the photo itself (the copy is not timed).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

#include "bench/bench_photo.h"
#include "bench/bench_picture.h"
#include "engine1/analysis/abstract_focus.h"
#include "engine1/analysis/focus_map.h"
#include "engine1/color/color_mapper.h"
#include "engine1/filters/gate_filter.h"
#include "engine1/form/form_mesh.h"
#include "engine1/passes/material_overlay.h"
#include "engine1/quantizer/low_quantizer.h"
#include "imaging/image.h"

namespace {

using namespace canvora::engine1;

// The painter's working images over the photo.
struct Canvas {
    Image canvas{VMEM_VIRTUAL}, work{VMEM_VIRTUAL}, labels{VMEM_VIRTUAL}, focus{VMEM_VIRTUAL};
    int count = 0;
    std::array<LowColor, kMaxLowColors> palette{};

    Canvas() {
        const Image& photo = canvora::bench::BenchPhotoImage();
        Restore();
        if (!work.Create(photo.width, photo.height, 24) || !labels.Create(photo.width, photo.height, 8) ||
            !focus.Create(photo.width, photo.height, 8))
            throw std::runtime_error("no working images");
    }
    void Restore() { canvas.Copy(&canvora::bench::BenchPhotoImage()); }
    double Megapixels() const { return double(canvas.width) * canvas.height / 1e6; }

    // The default Low step: palette and label plane.
    void Low() {
        LowQuantizer quantizer(&canvas, &labels);
        quantizer.SetCurve(0.02, 0, 0, 1.0);
        quantizer.Quantize(64, 0);
        quantizer.MapPixels();
        count = quantizer.Count();
        std::copy(quantizer.Palette(), quantizer.Palette() + count, palette.begin());
        quantizer.ModeFilter(4);
    }
};

Canvas& Shared() {
    static Canvas canvas;
    return canvas;
}

void PerMegapixel(benchmark::State& state, double megapixels) {
    state.counters["s/MP"] =
        benchmark::Counter(megapixels * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class Pass>
void OnPhoto(benchmark::State& state, Pass pass) {
    Canvas& c = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        c.Restore();
        state.ResumeTiming();
        pass(c);
        benchmark::ClobberMemory();
    }
    PerMegapixel(state, c.Megapixels());
}

void GateInDefault(benchmark::State& state) {
    OnPhoto(state, [](Canvas& c) {
        GateFilter filter(&c.canvas, &c.work);
        filter.Denoise(8000);
        filter.EdgeSmooth(true);
        filter.Sharpen(7, false);
    });
}
void Denoise(benchmark::State& state) {
    OnPhoto(state, [](Canvas& c) { GateFilter(&c.canvas, &c.work).Denoise(8000); });
}
void SmoothPass(benchmark::State& state) {
    OnPhoto(state, [](Canvas& c) { GateFilter(&c.canvas, &c.work).Smooth(true); });
}
void EdgeSmooth(benchmark::State& state) {
    OnPhoto(state, [](Canvas& c) { GateFilter(&c.canvas, &c.work).EdgeSmooth(true); });
}
void Sharpen(benchmark::State& state) {
    OnPhoto(state, [](Canvas& c) { GateFilter(&c.canvas, &c.work).Sharpen(7, true); });
}
// Simmo's input step: the range smooth at its profile's length and cd, a
// sharpening back and the hue smoothing.
void ProfileInput(benchmark::State& state) {
    OnPhoto(state, [](Canvas& c) {
        GateFilter filter(&c.canvas, &c.work);
        filter.RangeSmooth(3, 20, true);
        filter.Sharpen(8, false);
        filter.HueSmooth(2, true);
    });
}
void RangeSmooth(benchmark::State& state) {
    OnPhoto(state, [&](Canvas& c) { GateFilter(&c.canvas, &c.work).RangeSmooth(static_cast<int>(state.range(0)), 20, true); });
}
void HueSmooth(benchmark::State& state) {
    OnPhoto(state, [](Canvas& c) { GateFilter(&c.canvas, &c.work).HueSmooth(2, true); });
}
void LowStep(benchmark::State& state) {
    OnPhoto(state, [](Canvas& c) { c.Low(); });
}
// The default Focus step on the Low step's planes (made once, not timed).
void FocusStep(benchmark::State& state) {
    Canvas& c = Shared();
    c.Restore();
    c.Low();
    std::array<std::uint8_t, 256> correct;
    for (int i = 0; i < 256; ++i) correct[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    for (auto _ : state) {
        FocusMap map(&c.focus, &c.labels, c.palette.data(), c.count);
        map.Make(0, 255, correct.data());
        map.Smooth(2);
        benchmark::ClobberMemory();
    }
    PerMegapixel(state, c.Megapixels());
}
// Simmo's Focus step: the abstract focus analysis from the photo.
void AbstractFocusStep(benchmark::State& state) {
    Canvas& c = Shared();
    c.Restore();
    std::array<std::uint8_t, 256> correct;
    for (int i = 0; i < 256; ++i) correct[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    for (auto _ : state) {
        AbstractFocus focus(&c.canvas, &c.focus, &canvora::bench::BenchPhotoImage());
        focus.MakeFocus(10, 255);
        FocusPoints points;
        focus.SearchFocusPoint(&points, 16, 32, 220, 50, 100, nullptr, 0);
        focus.Smooth(4);
        focus.Correct(correct.data());
        focus.CopyIntoRealFocus();
        benchmark::ClobberMemory();
    }
    PerMegapixel(state, c.Megapixels());
}

// The default Form step at Deform 50: the cardioid mesh, the canvas warp and
// the planes' warp.
void FormStep(benchmark::State& state) {
    OnPhoto(state, [](Canvas& c) {
        PaintContext1 context;
        context.canvasWidth = c.canvas.width;
        context.canvasHeight = c.canvas.height;
        FormMesh mesh(&context, 1.0);
        mesh.Cardioid(0.03, 0, 0.5);
        mesh.WarpCanvas(&c.canvas, &c.work);
        mesh.WarpPlanes(&c.labels, &c.focus, &c.work);
    });
}
// The default Color step at Color 50 through a map of every hue group at
// its own hue (the default Detail step paints nothing).
void ColorStep(benchmark::State& state) {
    canvora::engine::ColorMap map;
    map.lightnessShift = map.chromaShift = 2;
    for (int i = 0; i < 256; ++i) {
        map.lightnessTarget[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(1 + i % 7);
        map.chromaTarget[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i < 160 ? 8 - i / 20 : 0);
    }
    for (int g = 0; g < canvora::engine::ColorMap::kGroups; ++g)
        for (int l = 0; l < canvora::engine::ColorMap::kLevels; ++l)
            for (int k = 0; k < canvora::engine::ColorMap::kChromaLevels; ++k) {
                const int v = canvora::engine::ColorMap::LevelLightness(l);
                map.colors[g][l][k] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v * (12 - g) / 12),
                                       static_cast<std::uint8_t>(v * g / 12)};
            }
    OnPhoto(state, [&](Canvas& c) {
        ColorMapper mapper;
        if (!mapper.Init(&c.canvas, &c.canvas, 0, 0)) return;
        mapper.SetMap(map);
        mapper.Run();
    });
}
// The default GateOut step's overlay at Base 50 (weights 0.4 x 255 down to
// 0.1 x 255 by focus) with a 128-pixel tile of ridges and hollows.
void GateOutStep(benchmark::State& state) {
    std::array<std::uint8_t, 128 * 128> tile;
    for (std::size_t i = 0; i < tile.size(); ++i) tile[i] = static_cast<std::uint8_t>(128 + (i * 37 + i / 128 * 11) % 97 - 48);
    MaterialData material{};
    material.tileSize = 128;
    material.midLevel = 128;
    material.noiseFalloff = 60;
    material.noiseShift = 9;
    material.tilePixels = tile.data();
    std::array<std::uint8_t, 256> weight;
    for (int i = 0; i < 256; ++i) weight[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(102 - i * 77 / 255);
    OnPhoto(state, [&](Canvas& c) {
        MaterialOverlay overlay(&c.canvas, &c.work, &c.focus, &material, 7);
        overlay.Apply(weight.data(), {4, -4, -4, 4});
    });
}

}  // namespace

BENCHMARK(GateInDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(Denoise)->Unit(benchmark::kMillisecond);
BENCHMARK(SmoothPass)->Unit(benchmark::kMillisecond);
BENCHMARK(EdgeSmooth)->Unit(benchmark::kMillisecond);
BENCHMARK(Sharpen)->Unit(benchmark::kMillisecond);
BENCHMARK(ProfileInput)->Unit(benchmark::kMillisecond);
BENCHMARK(RangeSmooth)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(HueSmooth)->Unit(benchmark::kMillisecond);
BENCHMARK(LowStep)->Unit(benchmark::kMillisecond);
BENCHMARK(FocusStep)->Unit(benchmark::kMillisecond);
BENCHMARK(AbstractFocusStep)->Unit(benchmark::kMillisecond);
BENCHMARK(FormStep)->Unit(benchmark::kMillisecond);
BENCHMARK(ColorStep)->Unit(benchmark::kMillisecond);
BENCHMARK(GateOutStep)->Unit(benchmark::kMillisecond);

CANVORA_BENCHMARK_MAIN();
