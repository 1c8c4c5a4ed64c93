// The whole road of one painting as kapaint takes it (the photo read through
// Imgio.dl into a memory-mode-2 picture, painted by the test painter, written
// back as JPEG) against the plain decode and encode of the same photo that
// kaimage does (memory mode 1). Both run in one process, one thread, with the
// library loaded for every operation as the tools load it; the frame's cost
// is its time over the plain one's.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>

#include "bench/bench_photo.h"
#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/loaded_module.h"
#include "platform/window_endpoint.h"
#include "records/ka_param.h"

namespace {

constexpr int kJpegQuality = 90;

std::string OutputPath() {
    return "/tmp/canvora-frame-bench-" + std::to_string(::getpid()) + ".jpg";
}

void SetMegapixels(benchmark::State& state, const Image& picture) {
    const double megapixels = double(picture.width) * picture.height / 1e6;
    // Seconds per megapixel (printed with its SI prefix: 6.2m is 6.2 ms).
    state.counters["s_per_MP"] = benchmark::Counter(
        megapixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["MP"] = megapixels;
}

void DecodeEncode(benchmark::State& state) {
    const std::string& photo = canvora::bench::BenchPhotoPath();
    const std::string output = OutputPath();
    Image picture;  // memory mode 1, as kaimage holds it
    for (auto _ : state) {
        if (!canvora::imgio::ImgioReadImage(CANVORA_IMGIO_FOLDER, photo.c_str(), &picture, nullptr, nullptr, 1) ||
            !canvora::imgio::ImgioWriteImage(CANVORA_IMGIO_FOLDER, output.c_str(), &picture, nullptr, nullptr, 0,
                                             kJpegQuality)) {
            state.SkipWithError("the photo cannot be read or written");
            break;
        }
    }
    SetMegapixels(state, picture);
    ::unlink(output.c_str());
}

std::intptr_t IgnoreProgress(void*, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }
int IgnorePost(void*, std::uint32_t, std::uintptr_t, std::intptr_t) { return 1; }

void PaintingFrame(benchmark::State& state) {
    const std::string& photo = canvora::bench::BenchPhotoPath();
    const std::string output = OutputPath();
    canvora::platform::LoadedModule painter(CANVORA_TEST_PAINTER);
    auto entry = painter.Function<int (*)(KaParam*)>("Entry");
    if (!entry) {
        state.SkipWithError("the test painter cannot be loaded");
        return;
    }
    canvora::platform::WindowEndpoint window{nullptr, &IgnoreProgress, &IgnorePost};
    Image picture(VMEM_SECTION);  // as kapaint and the applications hold their documents
    for (auto _ : state) {
        if (!canvora::imgio::ImgioReadImage(CANVORA_IMGIO_FOLDER, photo.c_str(), &picture, nullptr, nullptr, 1)) {
            state.SkipWithError("the photo cannot be read");
            break;
        }
        int cancel = 0;
        KaParam param{};
        param.hwnd = &window;
        param.flags = kKaSendProgress;
        param.outWidth = static_cast<std::uint32_t>(picture.width);
        param.outHeight = static_cast<std::uint32_t>(picture.height);
        param.image = &picture;
        param.Script = "ImageID=1";
        param.cancel = &cancel;
        param.message = 0x464;
        param.progressWParam = 1;
        if (entry(&param) != 1 ||
            !canvora::imgio::ImgioWriteImage(CANVORA_IMGIO_FOLDER, output.c_str(), &picture, nullptr, nullptr, 0,
                                             kJpegQuality)) {
            state.SkipWithError("the painting failed or cannot be written");
            break;
        }
    }
    SetMegapixels(state, picture);
    ::unlink(output.c_str());
}

// Interleaved repetitions keep both under the same machine load.
BENCHMARK(DecodeEncode)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(PaintingFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

CANVORA_BENCHMARK_MAIN();
