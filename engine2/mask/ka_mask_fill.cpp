// The region fill of the mask: one flood per region, painted at once.
#include <algorithm>

#include "engine/color/color_models.h"
#include "engine/planes/image_plane.h"
#include "engine2/color/color_corrector.h"
#include "engine2/mask/ka_mask.h"
#include "support/debug_message.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;
using engine::FloodFrom;
using engine::FloodSpan;
using engine::FloodStore;

namespace {

// Stores grow by this many seeds or spans when full.
constexpr int kFloodStoreStep = 32000;

// channel + (target - channel) x (w + 1) / 256, truncating toward zero.
std::uint8_t MoveToward(int channel, int target, int w) {
    // The step truncates toward the channel, so the result stays between channel and target and
    // the cast cannot wrap. With w 127, 200 moves toward 100 by -100 x 128 / 256 = -50, to 150; w
    // 255 lands on the target.
    return static_cast<std::uint8_t>(channel + (target - channel) * (w + 1) / 256);
}

}  // namespace

// The pixels of one index not yet flooded; each one marked is summed.
struct KaMask::Flood {
    const ImagePlane& index;
    const ImagePlane& source;
    std::uint8_t* marks;
    RegionSums& sums;
    const PaintContext& context;
    int value;

    // Marks have no row padding, so the stride is the plain width, not that of an image row.
    std::uint8_t& Marked(int x, int y) const { return marks[std::int64_t{y} * index.width + x]; }
    // Marks outlive the single flood, so a pixel taken by an earlier region of the same index is
    // not taken again.
    bool Inside(int x, int y) const { return index.Row(y)[x] == value && !Marked(x, y); }
    void Mark(int x, int y) {
        Marked(x, y) = 1;
        const std::uint8_t* p = source.Row(y) + 3 * std::int64_t{x};
        sums.blue += p[0];
        sums.green += p[1];
        sums.red += p[2];
        ++sums.pixels;
    }
    void Meet(int, int) {}
    // Turns false once the context is cancelled, so a large region need not be finished first.
    bool Span(int, int, int) const { return !context.Cancelled(); }
};

// Scans row by row; each pixel still unmarked seeds one flood, which is painted before the scan
// goes on. Returns 1 when the whole map was covered, 0 without canvases or on a cancel. The tables
// may be null and are kept as pointers, so they must outlive the call.
int KaMask::FillRegions(int mode, const std::uint8_t* weight, const std::uint8_t* lightness,
                        const std::uint8_t* saturation) {
    if (!destination_ || !source_) {
        canvora::support::DebugMessage("no canvases / KaMask::FillRegions");
        return 0;
    }
    fillMode_ = mode;
    weight_ = weight;
    lightness_ = lightness;
    saturation_ = saturation;
    // Cleared on each fill, or a second one would add to the totals of the first.
    indexSums_.fill({});
    indexColor_.fill({});
    indexPixels_.fill(0);
    floodStore_ = std::make_unique<FloodStore>(kFloodStoreStep, kFloodStoreStep);
    // One byte per pixel, kept apart from the region map, so all 256 index values stay usable and
    // the map is only read.
    marks_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);

    int done = 1;
    for (int y = 0; y < height_ && done; ++y) {
        const std::uint8_t* marked = marks_.data() + std::int64_t{y} * width_;
        for (int x = 0; x < width_; ++x) {
            if (marked[x]) continue;
            if (!FloodRegion(x, y)) {
                done = 0;
                break;
            }
        }
        // Also catches a cancel in rows already marked throughout, where no flood starts.
        if (context_->Cancelled()) done = 0;
    }
    // Runs after a cancel too: the means then cover just the regions painted so far.
    for (int i = 0; i < kMaxLowColors; ++i) {
        const RegionSums& s = indexSums_[i];
        if (s.pixels == 0) continue;
        indexPixels_[i] = s.pixels;
        indexColor_[i] = {static_cast<int>(s.red / s.pixels), static_cast<int>(s.green / s.pixels),
                          static_cast<int>(s.blue / s.pixels)};
    }
    floodStore_.reset();
    marks_.clear();
    marks_.shrink_to_fit();
    return done;
}

// A flood that fails returns before painting, so its pixels enter neither the picture nor the
// index totals.
bool KaMask::FloodRegion(int x, int y) {
    const ImagePlane index = PlaneOf(regionMap_);
    const ImagePlane source = PlaneOf(source_);
    const int value = index.Row(y)[x];
    region_ = {};
    Flood flood{index, source, marks_.data(), region_, *context_, value};
    if (!FloodFrom(*floodStore_, width_, height_, x, y, flood)) return false;
    // Must come before the next flood, while the store holds this region's spans. In place it
    // overwrites source pixels only after they were summed; other regions read their own, still
    // unpainted ones.
    PaintRegion();
    RegionSums& total = indexSums_[value];
    total.red += region_.red;
    total.green += region_.green;
    total.blue += region_.blue;
    total.pixels += region_.pixels;
    return true;
}

// A view into the store, valid only while the store lives and its spans are unchanged; empty
// outside a fill.
std::span<const FloodSpan> KaMask::RegionSpans() const {
    return floodStore_ ? floodStore_->Spans() : std::span<const FloodSpan>{};
}

MaskColor KaMask::RegionMean() const {
    const std::int64_t n = std::max<std::int64_t>(region_.pixels, 1);
    MaskColor mean{static_cast<int>(region_.red / n), static_cast<int>(region_.green / n),
                   static_cast<int>(region_.blue / n)};
    // Changes only this copy; the sums behind the index means keep the picture's colours.
    if (recolor_ && context_->colorCorrector)
        context_->colorCorrector->Recolor(&mean.red, &mean.green, &mean.blue);
    return mean;
}

void KaMask::PaintRegion() {
    MaskColor mean = RegionMean();
    if (lightness_ || saturation_) {
        imaging::ColorHcl c{mean.red, mean.green, mean.blue, 0, 0, 0};
        engine::RgbToHls(&c);
        if (lightness_) c.lightness = lightness_[std::clamp(c.lightness, 0, 255)];
        if (saturation_) c.chroma = saturation_[std::clamp(c.chroma, 0, 255)];
        engine::HlsToRgb(&c);
        mean = {c.red, c.green, c.blue};
    }
    // In stored channel order, blue first, to match the pixel loop below.
    const int target[3] = {std::clamp(mean.blue, 0, 255), std::clamp(mean.green, 0, 255),
                           std::clamp(mean.red, 0, 255)};
    const bool inPlace = fillMode_ != 0;
    const ImagePlane from = PlaneOf(source_);
    // In place both planes are the same, so each channel is read just before it is overwritten.
    const ImagePlane to = PlaneOf(inPlace ? source_ : destination_);
    const ImagePlane focus = PlaneOf(focusPlane_);
    for (const FloodSpan& span : RegionSpans()) {
        const std::uint8_t* in = from.Row(span.y) + 3 * std::int64_t{span.x0};
        std::uint8_t* out = to.Row(span.y) + 3 * std::int64_t{span.x0};
        const std::uint8_t* f = focus.Row(span.y) + span.x0;
        for (int x = span.x0; x <= span.x1; ++x, in += 3, out += 3, ++f) {
            if (!weight_) {
                for (int k = 0; k < 3; ++k) out[k] = static_cast<std::uint8_t>(target[k]);
                continue;
            }
            const int w = weight_[*f];
            // In place a zero weight keeps the pixel; into the destination it
            // still moves by 1/256, so every destination pixel is written.
            if (inPlace && w == 0) continue;
            for (int k = 0; k < 3; ++k) out[k] = MoveToward(in[k], target[k], w);
        }
    }
}

}  // namespace canvora::engine2
