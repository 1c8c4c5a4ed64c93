#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/frame/cancel_word.h"
#include "engine/planes/image_plane.h"
#include "engine/planes/page_allocator.h"
#include "engine/random/noise_field.h"
#include "engine2/analysis/abstract.h"
#include "engine2/analysis/bilinear_sample.h"
#include "engine2/passes/image_pass.h"
#include "imaging/scale/fast_divider.h"
#include "imaging/scale/image_scale.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::NoiseField;
using engine::PlaneOf;
using support::Require;

namespace {

// The divisors of Saturation<kBase>, one per smallest channel: every pixel
// the blots and the diffusion touch divides by one.
template <unsigned kBase>
inline constexpr auto kSaturationDivisors = [] {
    std::array<FastDivider, 256> divisors;
    for (unsigned lo = 0; lo < 256; ++lo) divisors[lo] = FastDivider(lo + kBase);
    return divisors;
}();

// How strongly coloured a pixel is: its largest channel over its smallest,
// softened by base (16 for the blots, 32 for the diffusion).
template <unsigned kBase>
[[gnu::always_inline]] inline unsigned Saturation(const std::uint8_t* p) {
    const unsigned hi = std::max(p[0], std::max(p[1], p[2]));
    const unsigned lo = std::min(p[0], std::min(p[1], p[2]));
    return static_cast<unsigned>(kSaturationDivisors<kBase>[lo].Divide(hi * kBase));
}

// from moves toward to by w / 256 of the way, each step truncated toward zero.
inline void MoveToward(std::uint8_t* from, const std::uint8_t* to, int w) {
    for (int k = 0; k < 3; ++k) from[k] = static_cast<std::uint8_t>(from[k] + (to[k] - from[k]) * w / 256);
}

// The analysis's edge map read bilinearly at every column of one canvas row,
// as Abstract::SampleEdge reads it one pixel at a time.
class EdgeRows {
public:
    EdgeRows(Image* edgeMap, int canvasWidth, int canvasHeight)
        : plane_(PlaneOf(edgeMap)), canvasHeight_(canvasHeight), columns_(canvasWidth) {
        for (int x = 0; x < canvasWidth; ++x)
            columns_[x] = ColumnOf(plane_, CellOf(MapPosition(x, plane_.width, canvasWidth), plane_.width));
    }
    void SetRow(int y) {
        const BilinearCell cy = CellOf(MapPosition(y, plane_.height, canvasHeight_), plane_.height);
        lower_ = plane_.Row(cy.index);
        upper_ = plane_.Row(SecondRow(plane_, cy));
        fraction_ = cy.fraction;
    }
    int At(int x) const { return BlendRows(lower_, upper_, columns_[x], fraction_, 0); }

private:
    ImagePlane plane_;
    int canvasHeight_;
    std::vector<BilinearColumn> columns_;
    const std::uint8_t* lower_ = nullptr;
    const std::uint8_t* upper_ = nullptr;
    int fraction_ = 0;
};

// Whether a weight table gives any weight: a table of zeros adds nothing to a
// max, so its map need not be read.
bool Weighs(const LevelTable& table) {
    return std::any_of(table.begin(), table.end(), [](std::uint8_t v) { return v != 0; });
}

bool Usable(const Abstract* abstract) {
    return abstract && abstract->FocusMap() && abstract->EdgeMap() && abstract->WorkingCopy() &&
           Fits(abstract->EdgeMap(), 8, abstract->Width(), abstract->Height()) &&
           Fits(abstract->FocusMap(), 8, abstract->Width(), abstract->Height()) &&
           Fits(abstract->WorkingCopy(), 24, abstract->Width(), abstract->Height());
}

std::unique_ptr<Image> NewImage(int w, int h, int bits) {
    auto image = std::make_unique<Image>(VMEM_VIRTUAL);
    if (!image->Create(w, h, bits)) support::RaiseFailure(support::kUnknownFailure);
    return image;
}

}  // namespace

// Hot: without it GCC guesses the per-pixel loops, behind the checks and the
// calls that may throw, to run a thousandth as often as the function, and
// compiles them for size (a hardware division for every x / 256, the
// generator's draw and the cell lookup left out of line).
[[gnu::hot]] int ImagePass::Blot(const BlotParams& params) {
    Image* front = context_->Front();
    Abstract* abstract = context_->abstract;
    if (!Fits(front, 24, width_, height_) || !Fits(focusPlane_, 8, width_, height_) || !Usable(abstract)) return 0;
    const std::uint32_t id = static_cast<std::uint32_t>(context_->ImageID);
    NoiseField noise1(id + 1), noise2(id + 2);

    // The blots run on a quarter of the canvas, or on the analysis's own
    // images when those are smaller still (then its working copy is used up).
    std::unique_ptr<Image> ownWork, ownFocus, ownEdge;
    Image *work, *focusMap, *edgeMap;
    int len, t;
    if (abstract->Width() < width_ / 4 || abstract->Height() < height_ / 4) {
        len = abstract->Width(), t = abstract->Height();
        work = abstract->WorkingCopy(), focusMap = abstract->FocusMap(), edgeMap = abstract->EdgeMap();
    } else {
        len = std::max(1, width_ / 4), t = std::max(1, height_ / 4);
        ownWork = NewImage(len, t, 24), ownFocus = NewImage(len, t, 8), ownEdge = NewImage(len, t, 8);
        Require(IMAGE_Scale(ownFocus.get(), abstract->FocusMap(), nullptr, nullptr, 0, BOUND_CLAMP));
        Require(IMAGE_Scale(ownEdge.get(), abstract->EdgeMap(), nullptr, nullptr, IMAGE_SCALE_AVERAGE, BOUND_CLAMP));
        work = ownWork.get(), focusMap = ownFocus.get(), edgeMap = ownEdge.get();
    }
    Require(IMAGE_Scale(work, front, nullptr, nullptr, IMAGE_SCALE_AVERAGE, BOUND_CLAMP));

    const ImagePlane w = PlaneOf(work), f = PlaneOf(focusMap), e = PlaneOf(edgeMap);
    // Each pixel's own weight holds for every loop: read it once.
    std::vector<std::int16_t> weights(static_cast<std::size_t>(len) * t);
    for (int y = 0; y < t; ++y) {
        const std::uint8_t* focusRow = f.Row(y);
        const std::uint8_t* edgeRow = e.Row(y);
        std::int16_t* out = weights.data() + std::size_t(y) * len;
        for (int x = 0; x < len; ++x)
            out[x] = static_cast<std::int16_t>(int{params.aWight[focusRow[x]]} - int{params.aEdge[edgeRow[x]]});
    }
    auto ownWeight = [&](int x, int y) { return int{weights[std::size_t(y) * len + x]}; };

    // Reach: a small one makes fewer passes instead of shorter moves.
    noise1.SetFalloff(params.abstractFalloff, 255);
    noise2.SetFalloff(params.abstractFalloff, 255);
    const double reach = std::trunc(params.abstractLength * std::max(len, t) * 0.64);
    std::int64_t e64 = std::isfinite(reach) ? static_cast<std::int64_t>(std::clamp(reach, 0.0, 1e6)) : 0;
    int loops = std::clamp(params.loops, 1, 1000);
    if (e64 < 256) {
        loops = static_cast<int>(std::max<std::int64_t>(1, loops * e64 / 256));
        e64 = 256;
    }
    const std::int64_t gain = e64 + 128;

    // Both fields span len x t: one grid column per x and row per y serves both.
    std::vector<int> gridColumns(static_cast<std::size_t>(len));
    for (int i = 0; i <= loops; ++i) {
        if (i % 5 == 0) {
            noise1.Generate(len, t, 0, id + i + 17);
            noise2.Generate(len, t, 0, id + i + 18);
            if (i == 0)
                for (int x = 0; x < len; ++x) gridColumns[x] = noise1.JitterColumn(x);
        }
        for (int y = 0; y < t; ++y) {
            const int gridRow = noise1.JitterRow(y);
            for (int x = 0; x < len; ++x) {
                const int own = ownWeight(x, y);
                if (own <= 0) continue;
                const int a = noise1.JitterAt(gridRow, gridColumns[x]);
                const int b = noise2.JitterAt(gridRow, gridColumns[x]);
                const int tx = x + static_cast<int>(gain * (a - 128) / 32768);
                const int ty = y + static_cast<int>(gain * (b - 128) / 32768);
                if ((tx == x && ty == y) || tx < 0 || ty < 0 || tx >= len || ty >= t) continue;
                const int weight = std::min(own, ownWeight(tx, ty)) + 1;
                if (weight <= 1) continue;
                std::uint8_t* pixel = w.Row(y) + 3 * std::int64_t{x};
                std::uint8_t* target = w.Row(ty) + 3 * std::int64_t{tx};
                // The more saturated colour bleeds into the other.
                if (Saturation<16>(pixel) > Saturation<16>(target))
                    MoveToward(target, pixel, weight);
                else
                    MoveToward(pixel, target, weight);
            }
        }
        if (engine::CancelRequested(context_->cancel)) return 0;
    }

    // Laying the bled copy back over the canvas through a finer, tiling displacement.
    noise1.SetFalloff(params.realFalloff, 255);
    noise2.SetFalloff(params.realFalloff, 255);
    noise1.Generate(256, 256, 1, id + 19);
    noise2.Generate(256, 256, 1, id + 20);
    const double realReach = std::trunc(params.realLength * 256);
    std::int64_t h = std::isfinite(realReach) ? static_cast<std::int64_t>(std::clamp(realReach, 0.0, 1e6)) : 0;
    h = h < 256 ? 384 : h + 128;
    const ImagePlane canvas = PlaneOf(front), focus = PlaneOf(focusPlane_);
    EdgeRows edges(abstract->EdgeMap(), width_, height_);
    const bool edgesWeigh = Weighs(params.rEdge);
    const std::int64_t xLimit = std::int64_t{256} * width_ - 1, yLimit = std::int64_t{256} * height_ - 1;
    const FastDivider toBledX(static_cast<std::uint64_t>(width_)), toBledY(static_cast<std::uint64_t>(height_));
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = canvas.Row(y);
        const std::uint8_t* focusRow = focus.Row(y);
        if (edgesWeigh) edges.SetRow(y);
        // A 256 x 256 field tiled: its grid cell is the pixel's own.
        const int gridRow = y & 255;
        for (int x = 0; x < width_; ++x) {
            const int weight = edgesWeigh ? std::max(params.rWight[focusRow[x]], params.rEdge[edges.At(x)])
                                          : params.rWight[focusRow[x]];
            if (weight == 0) continue;
            const int a = noise1.JitterAt(gridRow, x & 255);
            const int b = noise2.JitterAt(gridRow, x & 255);
            const std::int64_t px = std::clamp(h * (a - 128) / 128 + 256 * std::int64_t{x}, std::int64_t{0}, xLimit);
            const std::int64_t py = std::clamp(h * (b - 128) / 128 + 256 * std::int64_t{y}, std::int64_t{0}, yLimit);
            const auto bledX = static_cast<std::int64_t>(toBledX.Divide(static_cast<std::uint64_t>(px * len)));
            const auto bledY = static_cast<std::int64_t>(toBledY.Divide(static_cast<std::uint64_t>(py * t)));
            const BilinearCell cx = CellOf(bledX, len), cy = CellOf(bledY, t);
            std::uint8_t* p = row + 3 * std::int64_t{x};
            // The four pixels around the sample serve all three channels.
            const std::uint8_t* lower = w.Row(cy.index);
            const std::uint8_t* upper = w.Row(SecondRow(w, cy));
            const BilinearColumn column = ColumnOf(w, cx);
#pragma GCC unroll 3
            for (int k = 0; k < 3; ++k) {
                const int value = BlendRows(lower, upper, column, cy.fraction, k);
                p[k] = static_cast<std::uint8_t>(p[k] + (value - p[k]) * (weight + 1) / 256);
            }
        }
        if (engine::CancelRequested(context_->cancel)) return 0;
    }
    return 1;
}

// Hot, as Blot.
[[gnu::hot]] int ImagePass::Diffuse(const LevelTable& dWight, const LevelTable& dEdge, int runs,
                                    const std::function<bool()>& afterRun) {
    Image* front = context_->Front();
    Abstract* abstract = context_->abstract;
    if (!Fits(front, 24, width_, height_) || !Fits(focusPlane_, 8, width_, height_) || !Usable(abstract)) return 0;
    const ImagePlane canvas = PlaneOf(front), focus = PlaneOf(focusPlane_);
    const std::size_t w = static_cast<std::size_t>(width_);
    // The weights hold for every run. Read through the edge map they cost a
    // bilinear read each: the first run keeps them when more runs follow. A
    // focus weight alone is one look-up, cheaper than a kept plane to fill
    // and read back: every run looks it up into one row.
    const int allRuns = std::clamp(runs, 1, kMaxDiffuseRuns);
    EdgeRows edges(abstract->EdgeMap(), width_, height_);
    const bool edgesWeigh = Weighs(dEdge);
    const bool keep = edgesWeigh && allRuns > 1;
    engine::PagedVector<std::uint8_t> weights(w * (keep ? static_cast<std::size_t>(height_) : 1));
    auto weightsOf = [&](int y) {
        std::uint8_t* out = weights.data() + (keep ? w * y : 0);
        const std::uint8_t* focusRow = focus.Row(y);
        if (edgesWeigh) {
            edges.SetRow(y);
            for (int x = 0; x < width_; ++x) out[x] = std::max(dWight[focusRow[x]], dEdge[edges.At(x)]);
        } else {
            for (int x = 0; x < width_; ++x) out[x] = dWight[focusRow[x]];
        }
        return out;
    };
    // Each pixel's saturation is read by four neighbours: keep it per row for
    // the rows above, at and below the one being diffused, updated as pixels move.
    std::vector<std::uint16_t> saturations(3 * w);
    auto fill = [&](std::uint16_t* out, int y) {
        const std::uint8_t* p = canvas.Row(y);
        for (std::size_t x = 0; x < w; ++x, p += 3) out[x] = static_cast<std::uint16_t>(Saturation<32>(p));
    };
    for (int run = 0; run < allRuns; ++run) {
        std::uint16_t* above = saturations.data();
        std::uint16_t* here = above + w;
        std::uint16_t* below = here + w;
        if (height_ >= 3) fill(above, 0), fill(here, 1);
        for (int y = 1; y < height_ - 1; ++y) {
            fill(below, y + 1);
            std::uint8_t* row = canvas.Row(y);
            const std::uint8_t* weightRow = run == 0 || !keep ? weightsOf(y) : weights.data() + w * y;
            for (int x = 1; x < width_ - 1; ++x) {
                const int weight = weightRow[x];
                if (weight == 0) continue;
                // Right, next row, left, previous row: the first of the most saturated wins.
                const unsigned right = here[x + 1], down = below[x], left = here[x - 1], up = above[x];
                const unsigned best = std::max(std::max(right, down), std::max(left, up));
                if (here[x] >= best) continue;
                const std::int64_t offset = right == best  ? 3
                                            : down == best ? canvas.rowBytes
                                            : left == best ? -3
                                                           : -canvas.rowBytes;
                std::uint8_t* p = row + 3 * std::int64_t{x};
                const std::uint8_t* from = p + offset;
                for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(p[k] + weight * (from[k] - p[k]) / 256);
                here[x] = static_cast<std::uint16_t>(Saturation<32>(p));
            }
            if (engine::CancelRequested(context_->cancel)) return 0;
            std::swap(above, here);
            std::swap(here, below);
        }
        if (afterRun && !afterRun()) return 0;
    }
    return 1;
}

}  // namespace canvora::engine2
