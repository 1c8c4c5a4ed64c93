/*
 * Turns a canvas into a map of low-colour indexes and then gathers focus and border figures for
 * each index. The constructor and Reform check image sizes up front, which lets the pixel loops
 * run without bounds tests. Reform comes first, since Measure reads the region map and the palette
 * count as they stand in the context. Both return 0 on a cancel, while images of the wrong size
 * raise a failure instead.
 */
#include "engine2/mask/ka_mask.h"

#include <algorithm>
#include <cstdlib>

#include "engine/planes/image_plane.h"
#include "engine2/analysis/abstract.h"
#include "engine2/palette/low_palette.h"
#include "support/debug_message.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

using canvora::support::DebugMessage;

namespace {

// The null test comes first, so a missing image counts as a wrong size and is never read.
bool HasSize(const Image* image, int width, int height, int bits) {
    return image && image->valid && image->width == width && image->height == height &&
           image->bitsPerPixel == bits;
}

}  // namespace

// The initialisers run before the check in the body, so each one has to guard against a null
// context itself.
KaMask::KaMask(PaintContext* context)
    : context_(context),
      focusPlane_(context ? context->focusPlane : nullptr),
      regionMap_(context ? context->regionMap : nullptr),
      width_(context ? context->canvasWidth : 0),
      height_(context ? context->canvasHeight : 0) {
    if (!context_ || !HasSize(context_->canvasA, width_, height_, 24) ||
        !HasSize(context_->canvasB, width_, height_, 24) || !HasSize(focusPlane_, width_, height_, 8) ||
        !HasSize(regionMap_, width_, height_, 8))
        canvora::support::RaiseFailure(canvora::support::kBadParameters);
}

// Defined here because the header only declares LowPalette, and destroying the unique_ptr needs
// the complete type.
KaMask::~KaMask() = default;

void KaMask::RequireCanvas(const Image* image) const {
    if (!HasSize(image, width_, height_, 24)) canvora::support::RaiseFailure(canvora::support::kBadParameters);
}

int KaMask::Reform(Image* destination, Image* source, const RegionParts& parts, int twistSmooth,
                   const MergeParams* mergeRecord, const std::uint8_t* validColors) {
    // The bands index arrays of kMaxParts entries, so the count is checked before anything is
    // stored.
    if (parts.parts < 1 || parts.parts > RegionParts::kMaxParts) {
        DebugMessage("bad param parts:%d / KaMask", parts.parts);
        return 0;
    }
    RequireCanvas(destination);
    RequireCanvas(source);
    destination_ = destination;
    source_ = source;

    const Abstract* abstract = context_->abstract;
    if (!abstract) {
        DebugMessage("no analysis / KaMask::Reform");
        return 0;
    }
    auto palette = std::make_unique<LowPalette>(
        context_, LowPalettePlanes{context_->Front(), context_->focusPlane, context_->regionMap, abstract->EdgeMap()});
    if (!palette->LoadCache(abstract->PaletteStore(), Abstract::kPaletteStoreBytes)) return 0;
    // Replaced only once the stored palette has loaded, so a failed load keeps the previous one. A
    // cancel after this point leaves the new palette in place.
    palette_ = std::move(palette);
    if (context_->Cancelled()) return 0;
    palette_->MakeDistance(0.02, 0, 0, 1.0);
    if (!(validColors ? palette_->MeasureValid(validColors) : palette_->Measure())) return 0;
    if (mergeRecord) {
        palette_->Reduce(1);
        palette_->Assimilate(*mergeRecord);
    }
    const int colors =
        palette_->Parts(parts.parts, parts.fmax.data(), parts.colors.data(), parts.minDiff.data());
    // More colours than the region painters are tuned for; the mask itself
    // handles any count.
    if (colors > 126) DebugMessage("over clors / KaMask::Reform");
    palette_->MakeDistance(0.03, 0, 0, 1.0);
    for (int i = 0; i < parts.parts; ++i) {
        // A zero from Merge ends the build at once, leaving later bands unmerged and the smoothing
        // undone.
        if (parts.merge[i] > 0 && !palette_->Merge(parts.merge[i], parts.protect[i], parts.fmax[i])) return 0;
    }
    if (twistSmooth > 0) palette_->TwistSmooth(twistSmooth, 10);
    return 1;
}

int KaMask::Measure() {
    const ImagePlane index = PlaneOf(regionMap_);
    const ImagePlane focus = PlaneOf(focusPlane_);
    const int w = width_, h = height_;
    // Totals stay local until the last row is done, so a cancel leaves the members untouched. They
    // are 64-bit because focus values of 255 would overflow a 32-bit sum after about 8.4 million
    // pixels.
    std::array<std::int64_t, kMaxLowColors> focusSum{}, count{}, border{};
    // Border pixels weigh more the farther they lie from the middle of their
    // side, so an index holding the corners wins over one in the middle.
    const int rowStep = h / 10 + 1, columnStep = w / 10 + 1;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = index.Row(y);
        const std::uint8_t* f = focus.Row(y);
        const bool edgeRow = y == 0 || y == h - 1;
        // With h = 100 the step is 11, so a side pixel weighs 50 / 11 + 1 = 5 in the top row and 1
        // in the middle. Corner pixels collect both this and the row weight below.
        const int sideWeight = std::abs(y - h / 2) / rowStep + 1;
        for (int x = 0; x < w; ++x) {
            const int i = in[x];
            focusSum[i] += f[x];
            ++count[i];
            if (x == 0 || x == w - 1) border[i] += sideWeight;
            if (edgeRow) border[i] += std::abs(x - w / 2) / columnStep + 1;
        }
        if (context_->Cancelled()) return 0;
    }
    const int n = std::clamp(context_->paletteCount, 0, kMaxLowColors);
    std::int64_t best = 0;
    // Runs over the full table, not just the first n, so figures from an earlier call are cleared
    // for indexes no longer in the palette.
    for (int i = 0; i < kMaxLowColors; ++i) {
        const bool counted = i < n;
        meanFocus_[i] = counted && count[i] > 0 ? static_cast<int>(focusSum[i] / count[i]) : 0;
        borderWeight_[i] = counted ? border[i] : 0;
        // Starting from 0, an index that touches no border cannot win, and if none wins
        // background_ keeps its earlier value.
        if (counted && count[i] > 0 && border[i] > best) {
            best = border[i];
            background_ = i;
        }
    }
    return 1;
}

}  // namespace canvora::engine2
