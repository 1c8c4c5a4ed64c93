/*
 * Builds the analysis of a picture that painting steps query later: a smoothed image, an edge map,
 * a focus map, a map of low colours and weights for the four borders. The constructor checks the
 * context, allocates the maps and registers the object with the context; Create then fills them in
 * a fixed order, each stage reading what earlier ones left in the shared images. The analysis
 * image belongs to the context and is overwritten on the way, first smoothed, then replaced by a
 * sharpened picture. SampleColor and SampleEdge take canvas coordinates and read the results at
 * analysis size, so they are useful only after Create.
 */
#include "engine2/analysis/abstract.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/planes/image_plane.h"
#include "engine2/analysis/bilinear_sample.h"
#include "engine2/filters/painter_filters.h"
#include "engine2/palette/low_palette.h"
#include "imaging/image_access.h"
#include "imaging/scale/image_scale.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

// The analysis's images are checked when it is made: a refused image
// operation is a fault of the engine and ends the run.
using support::Require;

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

// The low palette of one Create, and its distance table, live only as long
// as the call, also when a cancel or a failure ends it early.
class PaletteScope {
public:
    // Holds references, not values, so it can be set up before the palette exists and still clears
    // whatever Create has assigned by the time it returns.
    PaletteScope(std::unique_ptr<LowPalette>& palette, const std::uint8_t*& table)
        : palette_(palette), table_(table) {}
    ~PaletteScope() {
        table_ = nullptr;
        palette_.reset();
    }

private:
    std::unique_ptr<LowPalette>& palette_;
    const std::uint8_t*& table_;
};

}  // namespace

std::unique_ptr<Image> Abstract::NewImage(int w, int h, int bits) {
    auto image = std::make_unique<Image>(VMEM_VIRTUAL);
    Require(image->Create(w, h, bits));
    return image;
}

Abstract::Abstract(PaintContext* context)
    : context_(context),
      width_(context ? context->analysisWidth : 0),
      height_(context ? context->analysisHeight : 0),
      analysisImage_(context ? context->analysisImage : nullptr),
      canvasWidth_(context ? context->canvasWidth : 0),
      canvasHeight_(context ? context->canvasHeight : 0),
      colorDistance_(context ? context->colorDistance : nullptr) {
    // The initialisers above tolerate a null context so that this one test can reject it; the
    // order of the terms matters, since each pointer is tested before it is read.
    if (!context_ || !analysisImage_ || !analysisImage_->valid || analysisImage_->bitsPerPixel != 24 ||
        analysisImage_->width != width_ || analysisImage_->height != height_ || !colorDistance_ ||
        canvasWidth_ < 1 || canvasHeight_ < 1)
        canvora::support::RaiseFailure(canvora::support::kBadParameters);
    workingCopy_ = NewImage(width_, height_, 24);
    lowMap_ = NewImage(width_, height_, 8);
    focusMap_ = NewImage(width_, height_, 8);
    edgeMap_ = NewImage(width_, height_, 8);
    mapRowBytes_ = lowMap_->rowBytes;
    imageRowBytes_ = analysisImage_->rowBytes;
    summary_[summary::kWidth] = width_;
    summary_[summary::kHeight] = height_;
    summary_[summary::kMapRowBytes] = mapRowBytes_;
    summary_[summary::kImageRowBytes] = imageRowBytes_;
    paletteStore_ = std::make_unique<Vmemory>(VMEM_VIRTUAL, 1, kPaletteStoreBytes);
    paletteBytes_ = paletteStore_->Map();
    // Registered last, once the allocations have succeeded: a constructor that fails earlier runs
    // no destructor and would leave the context pointing at a dead object.
    context_->abstract = this;
}

Abstract::~Abstract() {
    lowPalette_.reset();
    // Another Abstract may have registered with the same context since; its entry must survive.
    if (context_ && context_->abstract == this) context_->abstract = nullptr;
}

// Returns 0 when cancelled before MakeFocus has run, afterwards the result of MakeFocus, even if a
// later stage is cancelled. A caller therefore can't detect a late cancel from the result alone.
int Abstract::Create() {
    context_->SetTag("Create / Abstract");
    PaletteScope scope(lowPalette_, distanceTable_);
    lowPalette_ = std::make_unique<LowPalette>(context_, PalettePlanes());
    // Keeps the unsmoothed picture: the sharpening below starts from it and SampleColor reads it.
    Require(IMAGE_CopyRect(workingCopy_.get(), analysisImage_, nullptr, nullptr));
    Require(IMAGE_SmoothEdgePreserving(analysisImage_, workingCopy_.get(), nullptr));
    int result = 0;
    auto stopped = [&] { return context_->Cancelled(); };
    for (int i = 0; i < 2; ++i) {
        if (stopped()) return result;
        Require(IMAGE_SmoothEdgePreserving(analysisImage_, analysisImage_, nullptr));
    }
    if (stopped()) return result;
    MakeEdge();
    if (stopped()) return result;
    MakeLow();
    if (stopped()) return result;
    // MakeLow took its table and count before reducing the palette, so both are fetched again for
    // the stages that follow.
    distanceTable_ = lowPalette_->MakeDistance(0.02, 0, 0, 1.0);
    distanceCount_ = lowPalette_->NumberOfLow();
    if (stopped()) return result;
    result = MakeFocus();
    if (stopped()) return result;
    CorrectByColor();
    if (stopped()) return result;
    // From here on the analysis image is the sharpened unsmoothed picture.
    Require(IMAGE_Sharpen(analysisImage_, workingCopy_.get(), 7, nullptr));
    if (stopped()) return result;
    MakeStandardLow();
    if (stopped()) return result;
    AnalyzeColor();
    return result;
}

LowPalettePlanes Abstract::PalettePlanes() const {
    return {analysisImage_, focusMap_.get(), lowMap_.get(), edgeMap_.get()};
}

void Abstract::TakeLowColors() {
    // The clamp keeps the loop below inside the colour arrays whatever count the context holds.
    colorCount_ = std::clamp(context_->paletteCount, 0, kMaxLowColors);
    std::copy(std::begin(context_->palette), std::end(context_->palette), lowColors_.begin());
    Image* region = context_->regionMap;
    // The memset below clears room for kMaxLowColors entries of four bytes, so a region map with a
    // smaller palette is left alone.
    if (!region || !region->valid || region->paletteCount < kMaxLowColors) return;
    const imaging::ImageAccess access(region);
    std::uint8_t* palette = access.Palette();
    std::memset(palette, 0, 4 * kMaxLowColors);
    for (int j = 0; j < colorCount_; ++j) {
        palette[4 * j + 0] = lowColors_[j].blue;
        palette[4 * j + 1] = lowColors_[j].green;
        palette[4 * j + 2] = lowColors_[j].red;
    }
}

// The low colours of the smoothed picture, their map and the border weights.
int Abstract::MakeLow() {
    context_->SetTag("MakeLow / Abstract");
    lowPalette_->Sample(60, 2, 2, 100, 0.02, 0.5, -0.02, 1.02);
    distanceTable_ = lowPalette_->MakeDistance(-0.04, 0, 0.1, 1.9);
    distanceCount_ = lowPalette_->NumberOfLow();
    // Reduce runs only if IndexImage succeeded. The colours are taken after both, and before the
    // border weights, which look up hue and chroma in them.
    const int done = lowPalette_->IndexImage() && lowPalette_->Reduce(2);
    TakeLowColors();
    MakeBorderWeights();
    return done;
}

void Abstract::MakeBorderWeights() {
    const ImagePlane low = PlaneOf(lowMap_.get());
    for (int border = 0; border < 4; ++border) {
        const bool column = border == 0 || border == 2;
        const int n = column ? height_ : width_;
        // Borders 0 and 2 are the first and last columns, 1 and 3 the first and last rows; this is
        // the coordinate that stays put while i runs along the border.
        const int fixed = border == 0 ? 0 : border == 1 ? 0 : border == 2 ? width_ - 1 : height_ - 1;
        auto colourAt = [&](int i) { return column ? low.Row(i)[fixed] : low.Row(fixed)[i]; };
        std::array<std::int64_t, 256> score{};
        std::int64_t total = 0;
        for (int i = 0; i < n; ++i) {
            // Pixels count by their distance from the border's middle: with n = 100, i = 0 adds
            // 50, i = 50 adds nothing and the total is 2500. A border one pixel long totals 0, so
            // its weights all stay at 253.
            const int away = std::abs(i - n / 2);
            score[colourAt(i)] += away;
            total += away;
        }
        auto& weights = borderWeights_[border];
        weights.fill(253);
        // Colours that hold much of the border away from its middle count as
        // background more surely; greens, cyans and blues even more.
        struct Ranked {
            int colour;
            std::int64_t value;
        };
        std::vector<Ranked> ranked;
        for (int c = 0; c < 256; ++c) {
            if (score[c] <= 0 || total <= 0) continue;
            // The share of the border scaled to 0..2530: a colour with 1000 of a total of 2500
            // gets 1012, before any chroma is added.
            std::int64_t v = score[c] * 2530 / total;
            const LowColor& e = lowColors_[c];
            if (e.hue > 84 && e.hue < 210) v += e.chroma;
            ranked.push_back({c, std::max<std::int64_t>(v, 1)});
        }
        // Stable, so colours of equal value stay in index order and the weights are repeatable.
        std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
        const int j = static_cast<int>(ranked.size());
        // Only the rank counts, not the size of the value: four ranked colours get 253, 251, 248
        // and 246.
        for (int r = 0; r < j; ++r) weights[ranked[r].colour] = std::max(126, 253 - (10 * r) / j);
    }
}

// The standard palette: sampled from the sharpened picture and saved for the
// region masks.
int Abstract::MakeStandardLow() {
    context_->SetTag("MakeStandardLow / Abstract");
    lowPalette_->Sample(60, 2, 2, 100, 0.02, 0.5, -0.02, 1.02);
    // Cleared first so that bytes SaveCache doesn't write are zero rather than left from an
    // earlier run.
    std::memset(paletteBytes_, 0, kPaletteStoreBytes);
    lowPalette_->SaveCache(paletteBytes_, kPaletteStoreBytes);
    lowPalette_->MakeDistance(-0.04, 0, 0.1, 1.9);
    const int done = lowPalette_->IndexImage();
    // Replaces the colours taken in MakeLow; the border weights are not rebuilt here and still
    // stem from the smoothed picture's palette.
    TakeLowColors();
    return done;
}

// Maps the canvas position to the analysis size and interpolates in the unsmoothed copy. Channels
// are stored blue, green, red, hence 2, 1, 0; a null output is skipped.
void Abstract::SampleColor(int x, int y, int* r, int* g, int* b) {
    const ImagePlane copy = PlaneOf(workingCopy_.get());
    const std::int64_t fx = MapPosition(x, width_, canvasWidth_);
    const std::int64_t fy = MapPosition(y, height_, canvasHeight_);
    if (r) *r = SampleBilinear(copy, fx, fy, 2);
    if (g) *g = SampleBilinear(copy, fx, fy, 1);
    if (b) *b = SampleBilinear(copy, fx, fy, 0);
}

int Abstract::SampleEdge(int x, int y) {
    const ImagePlane edge = PlaneOf(edgeMap_.get());
    return SampleBilinear(edge, MapPosition(x, width_, canvasWidth_), MapPosition(y, height_, canvasHeight_));
}

}  // namespace canvora::engine2
