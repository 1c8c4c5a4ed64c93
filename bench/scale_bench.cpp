// IMAGE_Scale against QImage::scaled (smooth) on the same 4000 x 3000 photo,
// reduced to 1000 x 750 and enlarged to 8000 x 6000. Qt runs on our pixel
// layout (24-bit BGR888) and on its fastest one (RGB32), with its thread pool
// and with one thread; our pictures are in memory mode 1 (helper threads)
// unless a name says "Section" (mode 2: one thread, rows through windows).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QThreadPool>
#include <memory>

#include "bench/bench_photo.h"
#include "bench/bench_picture.h"
#include "imaging/image.h"
#include "imaging/scale/image_scale.h"
#include "imaging/scale/row_bands.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// The photo resized once to 4000 x 3000, or a deterministic synthetic
// picture (gradients with fine texture) when the photo is missing.
const QImage& Picture() {
    static const QImage picture = [] {
        QImage photo(QString::fromStdString(canvora::bench::BenchPhotoPath()));
        if (!photo.isNull())
            return photo.convertToFormat(QImage::Format_BGR888)
                .scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return canvora::bench::SyntheticPicture(kWidth, kHeight);
    }();
    return picture;
}

// The same picture as a 24-bit Image (rows bottom-up, B, G, R).
const Image& PictureImage() {
    static const std::unique_ptr<Image> image = [] {
        auto out = std::make_unique<Image>(VMEM_VIRTUAL);
        canvora::bench::ImageFromPicture(Picture(), out.get());
        return out;
    }();
    return *image;
}

// threads: whether the image library may use its helper threads (painter
// modules never do; a host may).
void ScaleImage(benchmark::State& state, int dstWidth, int dstHeight, int flags, int memoryMode,
                bool threads = false) {
    AllowScaleThreads(threads);
    Image section(memoryMode);
    if (memoryMode != VMEM_VIRTUAL) section.Copy(&PictureImage());
    const Image& src = memoryMode == VMEM_VIRTUAL ? PictureImage() : section;
    Image dst(memoryMode);
    // The first call touches the pages.
    if (!dst.Create(dstWidth, dstHeight, 24) || IMAGE_Scale(&dst, &src, nullptr, nullptr, flags, BOUND_CLAMP) != 1) {
        state.SkipWithError("refused");
        return;
    }
    for (auto _ : state) {
        if (IMAGE_Scale(&dst, &src, nullptr, nullptr, flags, BOUND_CLAMP) != 1) state.SkipWithError("refused");
        benchmark::ClobberMemory();
    }
    AllowScaleThreads(false);
    state.SetItemsProcessed(state.iterations() * std::int64_t{dstWidth} * dstHeight);
}

// threads 0: Qt's own choice (its global thread pool); 1: one worker.
void ScaleQt(benchmark::State& state, int dstWidth, int dstHeight, QImage::Format format, int threads) {
    const QImage src = Picture().convertToFormat(format);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int keptThreads = pool->maxThreadCount();
    if (threads > 0) pool->setMaxThreadCount(threads);
    for (auto _ : state) {
        QImage out = src.scaled(dstWidth, dstHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(out.constBits());
    }
    pool->setMaxThreadCount(keptThreads);
    state.SetItemsProcessed(state.iterations() * std::int64_t{dstWidth} * dstHeight);
}

void ScaleKernel(benchmark::State& state, int dstWidth, int dstHeight,
                 int (*kernel)(Image*, const Image*, const ImageRect*, const ImageRect*, int)) {
    const Image& src = PictureImage();
    Image dst;
    // The first call touches the pages.
    if (!dst.Create(dstWidth, dstHeight, 24) || kernel(&dst, &src, nullptr, nullptr, BOUND_CLAMP) != 1) {
        state.SkipWithError("refused");
        return;
    }
    for (auto _ : state) {
        if (kernel(&dst, &src, nullptr, nullptr, BOUND_CLAMP) != 1) state.SkipWithError("refused");
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t{dstWidth} * dstHeight);
}

}  // namespace

// Reducing: what IMAGE_Scale does with the system's flags 0x12 (supersampled),
// with 0x18 (area average), and the two interpolating kernels called directly.
BENCHMARK_CAPTURE(ScaleImage, Down_Supersampled_0x12, 1000, 750, 0x12, VMEM_VIRTUAL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleImage, Down_Supersampled_0x12_Section, 1000, 750, 0x12, VMEM_SECTION)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleImage, Down_Supersampled_0x12_Threads, 1000, 750, 0x12, VMEM_VIRTUAL, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleImage, Down_Average_0x18, 1000, 750, 0x18, VMEM_VIRTUAL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleKernel, Down_Bilinear, 1000, 750, IMAGE_ScaleBilinear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleKernel, Down_Bicubic, 1000, 750, IMAGE_ScaleBicubic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleQt, Down_Qt_BGR888, 1000, 750, QImage::Format_BGR888, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleQt, Down_Qt_RGB32, 1000, 750, QImage::Format_RGB32, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleQt, Down_Qt_RGB32_OneThread, 1000, 750, QImage::Format_RGB32, 1)
    ->Unit(benchmark::kMillisecond);

// Enlarging: IMAGE_Scale bilinear (0x11) and bicubic (0x12).
BENCHMARK_CAPTURE(ScaleImage, Up_Bilinear_0x11, 8000, 6000, 0x11, VMEM_VIRTUAL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleImage, Up_Bicubic_0x12, 8000, 6000, 0x12, VMEM_VIRTUAL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleImage, Up_Bicubic_0x12_Threads, 8000, 6000, 0x12, VMEM_VIRTUAL, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleImage, Up_Bicubic_0x12_Section, 8000, 6000, 0x12, VMEM_SECTION)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleQt, Up_Qt_BGR888, 8000, 6000, QImage::Format_BGR888, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleQt, Up_Qt_RGB32, 8000, 6000, QImage::Format_RGB32, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScaleQt, Up_Qt_RGB32_OneThread, 8000, 6000, QImage::Format_RGB32, 1)
    ->Unit(benchmark::kMillisecond);

CANVORA_BENCHMARK_MAIN();
