#include <memory>

#include "engine/planes/image_plane.h"
#include "engine2/filters/painter_filters.h"
#include "engine2/passes/image_pass.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

namespace {

// A 24-bit image of the canvas size; raises -1 when memory cannot be had.
std::unique_ptr<Image> CanvasCopy(int width, int height) {
    auto image = std::make_unique<Image>(VMEM_VIRTUAL);
    if (!image->Create(width, height, 24)) support::RaiseFailure(support::kOutOfMemory);
    return image;
}

}  // namespace

int ImagePass::Air(int high, int low, const LevelTable& length, const LevelTable& distance,
                   const LevelTable& balance, int readA) {
    Image* source = readA ? context_->canvasA : context_->canvasB;
    Image* target = readA ? context_->canvasB : context_->canvasA;
    if (!Fits(source, 24, width_, height_) || !Fits(target, 24, width_, height_) ||
        !Fits(focusPlane_, 8, width_, height_))
        return 0;
    if (CancelRequested(context_->cancel)) return 0;
    // The fine copy is made in the target itself, which saves a canvas of
    // fresh memory: each pixel reads the copies only at its own place and
    // toward the centre (a pull is at most 255/256 of the way), so walking
    // every row and every line from the edges in reads nothing already written.
    const auto smoothLow = CanvasCopy(width_, height_);
    if (!IMAGE_Gradate(target, source, high) || !IMAGE_Gradate(smoothLow.get(), source, low)) return 0;
    const engine::ImagePlane high24 = engine::PlaneOf(target);
    const engine::ImagePlane low24 = engine::PlaneOf(smoothLow.get());
    const int midX = width_ / 2, midY = height_ / 2;
    auto edgesIn = [](int i, int n, int mid) { return i < mid ? i : n - 1 - (i - mid); };
    for (int row = 0; row < height_; ++row) {
        if (CancelRequested(context_->cancel)) return 0;
        const int y = edgesIn(row, height_, midY);
        const std::uint8_t* focus = focusPlane_->GetRow(y);
        std::uint8_t* out = high24.Row(y);
        const std::uint8_t* t = low24.Row(y);
        for (int column = 0; column < width_; ++column) {
            const int x = edgesIn(column, width_, midX);
            const int f = focus[x];
            const int mix = length[f], pull = distance[f], weight = balance[f];
            const int py = y + (midY - y) * pull / 256;
            const int px = x + (midX - x) * pull / 256;
            const std::uint8_t* sp = high24.Row(py) + 3 * px;
            const std::uint8_t* tp = low24.Row(py) + 3 * px;
            for (int c = 0; c < 3; ++c) {
                const int own = out[3 * x + c];
                const int here = own + (t[3 * x + c] - own) * mix / 256;
                const int there = sp[c] + (tp[c] - sp[c]) * mix / 256;
                out[3 * x + c] = static_cast<std::uint8_t>(here + (there - here) * weight / 256);
            }
        }
    }
    return 1;
}

}  // namespace canvora::engine2
