#include <algorithm>
#include <array>
#include <vector>

#include "engine/color/color_distance.h"
#include "engine2/analysis/abstract.h"
#include "engine2/analysis/bilinear_sample.h"
#include "engine/planes/image_plane.h"
#include "engine2/filters/painter_filters.h"
#include "engine2/passes/image_pass.h"
#include "imaging/scale/image_scale.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

using engine::ColorDistance;
using engine::PreparedColor;

// The blurred copy read bilinearly at canvas positions, as Abstract's
// SampleColor reads it. The copy is much smaller than the canvas, so many
// canvas rows fall between the same two copy rows: each row's horizontal
// reads are kept until the canvas moves past it.
class SmoothSampler {
public:
    SmoothSampler(const ImagePlane& copy, int canvasWidth, int canvasHeight)
        : copy_(copy), canvasHeight_(canvasHeight), columns_(canvasWidth) {
        for (int x = 0; x < canvasWidth; ++x)
            columns_[x] = ColumnOf(copy, CellOf(MapPosition(x, copy.width, canvasWidth), copy.width));
        for (auto& row : rows_) row.resize(3 * std::size_t(canvasWidth));
    }

    // Moves to canvas row y.
    void SetRow(int y) {
        const BilinearCell cell = CellOf(MapPosition(y, copy_.height, canvasHeight_), copy_.height);
        fraction_ = cell.fraction;
        lower_ = &Horizontal(cell.index);
        upper_ = &Horizontal(SecondRow(copy_, cell));
    }
    // Channel k (0 blue, 1 green, 2 red) at column x of the current row.
    [[gnu::always_inline]] int At(int x, int k) const {
        const std::size_t i = 3 * std::size_t(x) + k;
        return Lerp256((*lower_)[i], (*upper_)[i], fraction_);
    }

private:
    const std::vector<int>& Horizontal(int copyRow) {
        for (int slot = 0; slot < 2; ++slot)
            if (rowOf_[slot] == copyRow) return rows_[slot];
        // Rows only move up, so the older of the two is free.
        const int slot = rowOf_[0] < rowOf_[1] ? 0 : 1;
        const std::uint8_t* row = copy_.Row(copyRow);
        std::vector<int>& out = rows_[slot];
        for (std::size_t x = 0; x < columns_.size(); ++x)
            for (int k = 0; k < 3; ++k) out[3 * x + k] = BlendColumn(row, columns_[x], k);
        rowOf_[slot] = copyRow;
        return out;
    }

    ImagePlane copy_;
    int canvasHeight_;
    std::vector<BilinearColumn> columns_;
    std::array<std::vector<int>, 2> rows_;
    std::array<int, 2> rowOf_{-1, -1};
    const std::vector<int>* lower_ = nullptr;
    const std::vector<int>* upper_ = nullptr;
    int fraction_ = 0;
};

}  // namespace

int ImagePass::Detail(int blurCount, const LevelTable& wight, const LevelTable& edge, const LevelTable* diff,
                      const LevelTable* red, const LevelTable* green, const LevelTable* blue) {
    Image* front = context_->Front();
    Image* back = context_->Back();
    Image* blurred = context_->abstract ? context_->abstract->WorkingCopy() : nullptr;
    if (!Fits(front, 24, width_, height_) || !Fits(back, 24, width_, height_) ||
        !Fits(focusPlane_, 8, width_, height_) || !blurred || !blurred->valid || blurred->bitsPerPixel != 24)
        return 0;
    // A copy that cannot be made would leave an older picture to compare with.
    if (!IMAGE_Scale(blurred, back, nullptr, nullptr, IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED, BOUND_CLAMP)) return 0;
    if (blurCount >= 1 && !IMAGE_Blur(blurred, blurCount, nullptr)) return 0;

    ColorDistance own;
    ColorDistance& distance = context_->colorDistance ? *context_->colorDistance : own;
    const ImagePlane out = PlaneOf(front);
    const ImagePlane in = PlaneOf(back);
    const ImagePlane focus = PlaneOf(focusPlane_);
    SmoothSampler smooth(PlaneOf(blurred), width_, height_);
    // The back picture's rows as the distance sees them: the row below, this
    // row and the row above live in a ring of three (clamped at the edges).
    std::array<std::vector<PreparedColor>, 3> ring;
    for (auto& row : ring) row.resize(width_);
    auto prepare = [&](int y) {
        const std::uint8_t* p = in.Row(y);
        std::vector<PreparedColor>& row = ring[y % 3];
        for (int x = 0; x < width_; ++x, p += 3) row[x] = distance.Prepare(p[2], p[1], p[0]);
    };
    const LevelTable* targets[3] = {blue, green, red};  // in the pixel's byte order
    prepare(0);

    for (int y = 0; y < height_; ++y) {
        if (y + 1 < height_) prepare(y + 1);
        const std::vector<PreparedColor>& here = ring[y % 3];
        const std::vector<PreparedColor>& below = y > 0 ? ring[(y - 1) % 3] : here;
        const std::vector<PreparedColor>& above = y + 1 < height_ ? ring[(y + 1) % 3] : here;
        smooth.SetRow(y);
        // Neighbouring samples of the blurred copy are often the same colour.
        int lastB = -1, lastG = -1, lastR = -1;
        PreparedColor lastSmooth{};
        const std::uint8_t* b = in.Row(y);
        std::uint8_t* p = out.Row(y);
        const std::uint8_t* level = focus.Row(y);
        for (int x = 0; x < width_; ++x, b += 3, p += 3) {
            const int f = level[x];
            if (const int c = wight[f]) {
                const int sb = smooth.At(x, 0), sg = smooth.At(x, 1), sr = smooth.At(x, 2);
                if (sb != lastB || sg != lastG || sr != lastR) {
                    lastSmooth = distance.Prepare(sr, sg, sb);
                    lastB = sb, lastG = sg, lastR = sr;
                }
                const PreparedColor centre = here[x];
                int h = ColorDistance::Between(centre, lastSmooth);
                h = std::max(h, ColorDistance::Between(centre, here[x > 0 ? x - 1 : x]));
                h = std::max(h, ColorDistance::Between(centre, here[x + 1 < width_ ? x + 1 : x]));
                h = std::max(h, ColorDistance::Between(centre, below[x]));
                h = std::max(h, ColorDistance::Between(centre, above[x]));
                if (const int m = edge[h] * (c + 1) / 256; m > 0) {
                    for (int k = 0; k < 3; ++k) {
                        const int t = targets[k] ? (*targets[k])[b[k]] : b[k];
                        p[k] = static_cast<std::uint8_t>(p[k] + (t - p[k]) * m / 256);
                    }
                }
            }
            if (diff) {
                if (const int d = (*diff)[f]; d < 255)
                    for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::clamp<int>(p[k], b[k] - d, b[k] + d));
            }
        }
        if (context_->Cancelled()) return 0;
    }
    return 1;
}

}  // namespace canvora::engine2
