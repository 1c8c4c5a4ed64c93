/*
 * Works on a pair of equally sized pictures that the constructor checks once; its verdict and the
 * stored size are what the passes rely on afterwards. Sharpening goes from one picture to the
 * other and first copies the frame, since it hands on only the inner rectangle. Noise reduction
 * stays on the canvas, alternating a sampled measurement with an in-place smoothing until the
 * figure drops under the threshold or the passes run out.
 */
#include "engine1/filters/gate_filter.h"

#include <cstring>

#include "engine/filters/sharpen.h"
#include "engine/planes/image_plane.h"
#include "imaging/image.h"

namespace canvora::engine1 {

using engine::PlaneOf;

namespace {

bool Usable24(const Image* image) { return image && image->valid && image->bitsPerPixel == 24; }

}  // namespace

GateFilter::GateFilter(Image* canvas, Image* work) : canvas_(canvas), work_(work) {
    // The null checks come first, so the sizes are read only from usable images; three pixels a
    // side guarantee at least one inner pixel.
    valid_ = Usable24(canvas) && Usable24(work) && canvas->width == work->width && canvas->height == work->height &&
             canvas->width >= 3 && canvas->height >= 3;
    if (valid_) {
        width_ = canvas->width;
        height_ = canvas->height;
    }
}

void GateFilter::CopyBorder(bool toWork) {
    if (!valid_) return;
    const engine::ImagePlane from = PlaneOf(Source(toWork));
    const engine::ImagePlane to = PlaneOf(Destination(toWork));
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(width_);
    std::memcpy(to.Row(0), from.Row(0), rowBytes);
    std::memcpy(to.Row(height_ - 1), from.Row(height_ - 1), rowBytes);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(to.Row(y), from.Row(y), 3);
        std::memcpy(to.Row(y) + rowBytes - 3, from.Row(y) + rowBytes - 3, 3);
    }
}

int GateFilter::Sharpen(int strength, bool toWork) {
    if (!valid_) return 0;
    CopyBorder(toWork);
    const ImageRect inner{1, 1, width_ - 1, height_ - 1};
    return engine::IMAGE_Sharpen(Destination(toWork), Source(toWork), strength, &inner);
}

std::uint64_t GateFilter::MeasureNoise() const {
    // About 100 samples along each side whatever the size; odd steps.
    const int stepX = (width_ / 100) | 1;
    // Setting the lowest bit also keeps the step at 1 or more for small pictures; a height of 480
    // gives 4 | 1 = 5, so 96 rows are sampled.
    const int stepY = (height_ / 100) | 1;
    const engine::ImagePlane plane = PlaneOf(canvas_);
    // Nine squares of up to 255^2 per sample: a sum over 10,000 samples
    // passes 32 bits, so it is kept in 64.
    std::uint64_t sum = 0;
    std::uint64_t samples = 0;
    // Starts at 1 because each sample reads the pixel to its left and the row before.
    for (int y = 1; y < height_; y += stepY) {
        const std::uint8_t* row = plane.Row(y);
        const std::uint8_t* before = plane.Row(y - 1);
        for (int x = 1; x < width_; x += stepX) {
            const std::uint8_t* p = row + 3 * x;
            const std::uint8_t* neighbours[3] = {p - 3, before + 3 * x, before + 3 * x - 3};
            for (const std::uint8_t* q : neighbours)
                for (int ch = 0; ch < 3; ++ch) {
                    const int d = p[ch] - q[ch];
                    sum += static_cast<std::uint64_t>(d * d);
                }
            ++samples;
        }
    }
    // The nine squares of a sample are summed, not averaged: differences of 2 throughout measure
    // 36, which matters when choosing a threshold.
    return samples ? sum / samples : 0;
}

int GateFilter::Denoise(std::uint32_t threshold) {
    if (!valid_) return 0;
    constexpr int kMostPasses = 5;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        // Measured before each smoothing, so a quiet canvas returns 0 untouched; a threshold of 0
        // is never undercut and runs all five passes.
        if (MeasureNoise() < threshold) return pass > 0 ? 1 : 0;
        Smooth(true);
    }
    return 1;
}

}  // namespace canvora::engine1
