/*
 * Cuts the canvas into labelled regions and paints each with its mean colour into the work image.
 * Layers turns palette indices in the label plane into labels that depend on the focus level, and
 * leaves their number in the context's palette count. LabelStats uses that number to find the
 * background. PaintRegions scans for unvisited pixels, floods from each one, has PaintRegion write
 * the result, and adds the sums to per-label totals. The label plane doubles as the visited map
 * during the scan, so its marks have to be cleared before anyone reads labels again.
 */
#include "engine1/regions/region_painter.h"

#include <algorithm>
#include <cstring>

#include "engine1/quantizer/level_labels.h"
#include "engine1/quantizer/low_quantizer.h"
#include "imaging/image.h"
#include "support/debug_message.h"
#include "support/ka_failure.h"

namespace canvora::engine1 {

namespace {

constexpr int kFreshColors = 64;
constexpr int kMergeDistance = 40;
// Labels below 128 leave this bit free. The value 255 already has it set, so such pixels count as
// visited from the start and never seed a fill.
constexpr std::uint8_t kVisited = 0x80;

}  // namespace

RegionPainter::RegionPainter(PaintContext1& context)
    : context_(context), width_(context.canvasWidth), height_(context.canvasHeight) {
    valid_ = width_ > 0 && height_ > 0 && engine::Fits(context.canvas, 24, width_, height_) &&
             engine::Fits(context.work, 24, width_, height_) && engine::Fits(context.focusPlane, 8, width_, height_) &&
             engine::Fits(context.labelPlane, 8, width_, height_);
    // An invalid painter has no planes and no flood store; RegionSpans and Flood dereference that
    // store and need a valid one.
    if (!valid_) return;
    canvas_ = engine::PlaneOf(context.canvas);
    work_ = engine::PlaneOf(context.work);
    focus_ = engine::PlaneOf(context.focusPlane);
    labels_ = engine::PlaneOf(context.labelPlane);
    flood_ = std::make_unique<engine::FloodStore>(kMaxSeeds, kMaxSpans);
    flood_->LimitSeeds(kMaxSeeds);
}

RegionPainter::~RegionPainter() = default;

int RegionPainter::Layers(int count, const int fmax[], const int colors[], const int merge[], bool quantize) {
    if (count < 1 || count > kMaxLevels || !fmax || !colors || !valid_) return 0;
    std::unique_ptr<LowQuantizer> quantizer;
    if (quantize) {
        quantizer = std::make_unique<LowQuantizer>(context_.canvas, context_.labelPlane);
        if (!quantizer->Valid()) canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
        quantizer->SetCurve(0.02, 0, 0, 1.0);
        if (!quantizer->Quantize(kFreshColors, 0) || !quantizer->MapPixels())
            canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
        context_.paletteCount = std::clamp(quantizer->Count(), 0, kMaxLowColors);
        std::copy_n(quantizer->Palette(), context_.paletteCount, context_.palette);
    } else {
        quantizer = std::make_unique<LowQuantizer>(context_.canvas, context_.labelPlane, context_.palette,
                                                   std::clamp(context_.paletteCount, 0, kMaxLowColors));
        if (!quantizer->Valid()) canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    }

    auto numbering = std::make_unique<LevelLabels>();
    if (!numbering->Number(*quantizer, count, colors, kMergeDistance)) {
        canvora::support::DebugMessage("over clors / part");
        return 0;
    }
    // From here the context's count means labels, no longer palette colours; LabelStats and
    // LabelCount rely on that.
    context_.paletteCount = numbering->Count();
    levelOfLabel_.fill(0);
    for (int label = 0; label < numbering->Count(); ++label)
        levelOfLabel_[static_cast<std::size_t>(label)] = static_cast<std::uint8_t>(numbering->LevelOf(label));

    std::array<std::uint8_t, 256> levelOfFocus{};
    for (int f = 0; f < 256; ++f) {
        // With count 3 and fmax 40, 120, 200, focus 39 gives level 0, 40 gives level 1 and 250
        // gives level 2. The last limit is not consulted here, only by the mode filter below.
        int k = 0;
        while (k < count - 1 && f >= fmax[k]) ++k;
        levelOfFocus[static_cast<std::size_t>(f)] = static_cast<std::uint8_t>(k);
    }
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* focus = focus_.Row(y);
        std::uint8_t* label = labels_.Row(y);
        for (int x = 0; x < width_; ++x)
            label[x] = static_cast<std::uint8_t>(numbering->Label(levelOfFocus[focus[x]], label[x]));
    }
    // Runs after the renumbering, so the filter votes on final labels and not on palette indices.
    for (int k = 0; merge && k < count; ++k)
        if (merge[k] > 0) quantizer->ModeFilterBelow(merge[k], context_.focusPlane, fmax[k]);
    return 1;
}

void RegionPainter::LabelStats() {
    if (!valid_) return;
    // Found again from these labels: an earlier plane's background may not be one now.
    background_ = kNoLabel;
    std::array<std::int64_t, 256> focusSums{}, pixels{};
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* focus = focus_.Row(y);
        const std::uint8_t* label = labels_.Row(y);
        for (int x = 0; x < width_; ++x) {
            focusSums[label[x]] += focus[x];
            ++pixels[label[x]];
        }
    }
    for (std::size_t c = 0; c < 256; ++c)
        meanFocus_[c] = pixels[c] ? static_cast<int>(focusSums[c] / pixels[c]) : 0;
    // No labels: no average share, and no background.
    const int labelCount = std::clamp(context_.paletteCount, 0, 256);
    if (labelCount == 0) return;
    // With 900 pixels and 2 labels the share is 450, so a label of 290 pixels cannot be the
    // background however low its focus. If none qualifies, the background stays kNoLabel.
    const std::int64_t average = std::int64_t{width_} * height_ / labelCount;
    int lowest = 256;
    for (int c = 0; c < labelCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // The strict comparison lets the lowest label number win a tie.
        if (pixels[i] >= average && meanFocus_[i] < lowest) {
            lowest = meanFocus_[i];
            background_ = c;
        }
    }
}

// The pixels of the seed's label not yet visited, each marked in bit 7;
// their colours are summed span by span.
void RegionPainter::FillRegion(int x, int y) {
    region_ = {};
    // Read before the flood, which sets bit 7 in this very byte; afterwards the index would be 128
    // too high.
    const std::size_t c = labels_.Row(y)[x];
    engine::FloodEqualBytes(*flood_, labels_, x, y, kVisited, kMaxSpans);
    for (const engine::FloodSpan& span : RegionSpans()) {
        const std::uint8_t* p = canvas_.Row(span.y) + 3 * std::int64_t{span.x0};
        std::int64_t blue = 0, green = 0, red = 0;
        for (int i = span.x0; i <= span.x1; ++i, p += 3) {
            blue += p[0];
            green += p[1];
            red += p[2];
        }
        region_.blue += blue;
        region_.green += green;
        region_.red += red;
        region_.pixels += span.x1 - span.x0 + 1;
    }
    // The sums are complete by now and nothing below reads the spans, so an override may reuse the
    // flood store for its own fills.
    PaintRegion();
    redSums_[c] += region_.red;
    greenSums_[c] += region_.green;
    blueSums_[c] += region_.blue;
    labelPixels_[c] += region_.pixels;
}

void RegionPainter::PaintRegion() {
    // Guards the divisions below against a region without pixels.
    if (region_.pixels <= 0) return;
    const auto blue = static_cast<std::uint8_t>(region_.blue / region_.pixels);
    const auto green = static_cast<std::uint8_t>(region_.green / region_.pixels);
    const auto red = static_cast<std::uint8_t>(region_.red / region_.pixels);
    // Eight pixels of the colour, written at a time.
    std::array<std::uint8_t, 24> eight;
    for (std::size_t i = 0; i < eight.size(); i += 3) eight[i] = blue, eight[i + 1] = green, eight[i + 2] = red;
    for (const engine::FloodSpan& span : RegionSpans()) {
        std::uint8_t* p = work_.Row(span.y) + 3 * std::int64_t{span.x0};
        int x = span.x0;
        // Spans include x1. For 3..20, 18 pixels, two blocks cover 3..18 and the loop below writes
        // 19 and 20.
        for (; span.x1 + 1 - x >= 8; x += 8, p += eight.size()) std::memcpy(p, eight.data(), eight.size());
        for (; x <= span.x1; ++x, p += 3) {
            p[0] = blue;
            p[1] = green;
            p[2] = red;
        }
    }
}

int RegionPainter::PaintRegions() {
    if (!valid_) return 0;
    redSums_.fill(0);
    greenSums_.fill(0);
    blueSums_.fill(0);
    labelPixels_.fill(0);
    // The search resumes at the same x, because the fill has marked that pixel. A row is left only
    // when fully marked, so whatever a stopped fill leaves behind lies at or after the scan
    // position and is still found.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; (x = engine::NextUnmarked(labels_.Row(y), x, width_, kVisited)) < width_; ++x)
            FillRegion(x, y);
    // Passing kNoLabel keeps 255 from being turned into 127 along with the real marks.
    for (int y = 0; y < height_; ++y) engine::ClearMarks(labels_.Row(y), width_, kVisited, kNoLabel);
    for (std::size_t c = 0; c < 256; ++c) {
        // Weighted by pixels over all regions of the label: 10 pixels of 100 and 30 of 120 give
        // 115, though the work image shows each region in its own mean. A label without pixels
        // gets zeros.
        const std::int64_t n = labelPixels_[c];
        labelColor_[c] = n ? MeanColor{static_cast<int>(redSums_[c] / n), static_cast<int>(greenSums_[c] / n),
                                       static_cast<int>(blueSums_[c] / n)}
                           : MeanColor{};
    }
    return 1;
}

}  // namespace canvora::engine1
