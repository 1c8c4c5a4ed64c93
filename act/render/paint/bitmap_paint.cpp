/*
 * Keeps a copy of a bitmap paint's pixels and the inverse of the shape's matrix, then colours a
 * target pixel by mapping its centre back into point coordinates and reading the cell there.
 * Prepare comes first and drops the old pixels and inverse before it checks the new data, so after
 * a refusal At finds no pixels and returns transparent black.
 */
#include "act/render/paint/bitmap_paint.h"

#include <algorithm>
#include <cmath>

#include "act/format/act_records.h"
#include "act/render/inverse_transform.h"

namespace canvora::act {
namespace {

std::int32_t S32At(std::span<const std::uint8_t> data, std::size_t at) {
    // Bytes are widened to unsigned before shifting, so a top byte of 128 or more does not shift
    // into a sign bit.
    return static_cast<std::int32_t>(std::uint32_t{data[at]} | std::uint32_t{data[at + 1]} << 8 |
                                     std::uint32_t{data[at + 2]} << 16 | std::uint32_t{data[at + 3]} << 24);
}

// The cell of [0, cells) that position p of the span from low to high falls
// in, or -1 outside (also for a span of no length).
std::int64_t CellOf(double p, double low, double high, std::int64_t cells) {
    if (high == low) return -1;
    // A reversed span mirrors the bitmap: from 100 to 0 with 10 cells, position 75 gives 2.5, so
    // cell 2.
    const double cell = std::floor((p - low) * double(cells) / (high - low));
    return cell >= 0 && cell < double(cells) ? static_cast<std::int64_t>(cell) : -1;
}

}  // namespace

bool BitmapPaint::Prepare(std::span<const std::uint8_t> data, const ShapeMatrix& toSubsamples, int shift,
                          int targetHeight) {
    pixels_.clear();
    width_ = height_ = 0;
    toPoints_.reset();
    if (data.size() < kBitmapHeadBytes) return false;
    width_ = S32At(data, 4);
    height_ = S32At(data, 8);
    // Signs are tested first; two sizes below 2^31 multiplied by 4 still fit 64 unsigned bits, so
    // the product cannot wrap.
    if (width_ < 0 || height_ < 0 ||
        std::uint64_t(width_) * std::uint64_t(height_) * 4 > data.size() - kBitmapHeadBytes) {
        width_ = height_ = 0;
        return false;
    }
    left_ = S32At(data, 12);
    top_ = S32At(data, 16);
    right_ = S32At(data, 20);
    bottom_ = S32At(data, 24);
    const auto pixels = data.subspan(kBitmapHeadBytes, std::size_t(width_ * height_ * 4));
    pixels_.assign(pixels.begin(), pixels.end());
    toPoints_ = InvertShapeMatrix(toSubsamples);
    shift_ = std::clamp(shift, 0, 30);
    targetHeight_ = targetHeight;
    return true;
}

RampColour BitmapPaint::At(int x, int storedRow) const {
    if (!toPoints_ || pixels_.empty()) return {};
    const double step = double(1 << shift_);  // subsamples per pixel
    // With a shift of 2, pixel 3 covers subsamples 12 to 15 and its centre is 13.5.
    const double half = (step - 1) / 2;       // subsample offset of the pixel's centre
    const double sx = x * step + half;
    const double sy = double(targetHeight_ - 1 - std::int64_t{storedRow}) * step + half;
    const PlanePoint p = ApplyMatrix(*toPoints_, {sx, sy, 0});
    const std::int64_t column = CellOf(p.x, left_, right_, width_);
    const std::int64_t fromTop = CellOf(p.y, top_, bottom_, height_);
    if (column < 0 || fromTop < 0) return {};
    const std::int64_t row = height_ - 1 - fromTop;  // rows are stored bottom first
    const std::uint8_t* px = pixels_.data() + (row * width_ + column) * 4;
    return {px[2], px[1], px[0], px[3]};
}

}  // namespace canvora::act
