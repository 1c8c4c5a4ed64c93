// The colour quantiser on the bench photo at 256 colours, on one thread,
// beside ImageMagick's `convert photo -colors 256 out.png` in the same run.
// Each reports its mean colour error (per channel, 0..255, against the
// decoded photo) as the counter "error". The file-to-file pair compares like
// with like: decode, quantise, write an 8-bit PNG.
#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_photo.h"
#include "bench/bench_picture.h"
#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/quantize/color_quantizer.h"
#include "imgio/imgio_lib.h"

namespace {

using canvora::imaging::ImageAccess;

constexpr char kConvert[] = "/usr/bin/convert";

// Mean |a - b| over the channels of two 24-bit pictures of one size, or of a
// 24-bit picture and an 8-bit one through its palette.
double MeanError(const Image& source, const Image& other) {
    const ImageAccess a(&source);
    const ImageAccess b(&other);
    const std::uint8_t* palette = other.bitsPerPixel == 8 ? b.Palette() : nullptr;
    std::uint64_t sum = 0;
    for (int y = 0; y < source.height; ++y) {
        const std::uint8_t* p = a.Row(y);
        const std::uint8_t* q = b.Row(y);
        for (int x = 0; x < source.width; ++x) {
            const std::uint8_t* c = palette ? palette + 4 * q[x] : q + 3 * x;
            for (int k = 0; k < 3; ++k) sum += static_cast<std::uint64_t>(std::abs(p[3 * x + k] - c[k]));
        }
    }
    return double(sum) / (3.0 * source.width * source.height);
}

std::string TempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void ColorQuantizerOnPhoto(benchmark::State& state) {
    const Image& photo = canvora::bench::BenchPhotoImage();
    Image index(VMEM_VIRTUAL);
    if (!index.Create(photo.width, photo.height, 8)) {
        state.SkipWithError("no memory");
        return;
    }
    auto request = std::make_unique<canvora::imaging::ColorQuantizerRequest>();
    for (auto _ : state) {
        request->source = const_cast<Image*>(&photo);
        request->index = &index;
        request->count = static_cast<int>(state.range(0));
        canvora::imaging::ColorQuantizer quantizer;
        quantizer.Attach(request.get());
        quantizer.Run(1);
    }
    state.counters["error"] = MeanError(photo, index);
    state.counters["colours"] = request->count;
    state.counters["Mpixel/s"] = benchmark::Counter(double(photo.width) * photo.height / 1e6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ColorQuantizerOnPhoto)->Arg(256)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ours from file to file: the photo decoded, quantised and written as an
// 8-bit PNG through Imgio.dl.
void OursFileToFile(benchmark::State& state) {
    const std::string photo = canvora::bench::BenchPhotoPath();
    if (photo.empty()) {
        state.SkipWithError("no photo (--photo=PATH)");
        return;
    }
    const std::string out = TempPath("canvora_quantized.png");
    for (auto _ : state) {
        Image image(VMEM_VIRTUAL);
        if (!canvora::imgio::ImgioReadImage(CANVORA_IMGIO_FOLDER, photo.c_str(), &image, nullptr, nullptr, 1) ||
            !canvora::imgio::ImgioWriteImage(CANVORA_IMGIO_FOLDER, out.c_str(), &image, nullptr, nullptr, 256, 0)) {
            state.SkipWithError("Imgio failed");
            return;
        }
    }
    Image back(VMEM_VIRTUAL);
    canvora::imgio::ImgioReadImage(CANVORA_IMGIO_FOLDER, out.c_str(), &back, nullptr, nullptr, 1);
    state.counters["error"] = MeanError(canvora::bench::BenchPhotoImage(), back);
}
BENCHMARK(OursFileToFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// ImageMagick's convert -colors 256, held to one thread, from file to file.
void ImageMagickFileToFile(benchmark::State& state) {
    const std::string photo = canvora::bench::BenchPhotoPath();
    if (photo.empty() || !std::filesystem::exists(kConvert)) {
        state.SkipWithError("no photo or no /usr/bin/convert");
        return;
    }
    const std::string out = TempPath("imagemagick_quantized.png");
    const std::string command = std::string("MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1 ") + kConvert + " '" + photo +
                                "' -colors 256 '" + out + "'";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("convert failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    Image back(VMEM_VIRTUAL);
    canvora::bench::ImageFromPicture(QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_BGR888),
                                     &back);
    state.counters["error"] = MeanError(canvora::bench::BenchPhotoImage(), back);
}
BENCHMARK(ImageMagickFileToFile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

CANVORA_BENCHMARK_MAIN();
