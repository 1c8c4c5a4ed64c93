// The focus map of the analysis: regions of the low map valued from the
// picture border inward, so regions like their surroundings count as
// background and regions that stand out as subject.
#include <algorithm>
#include <cstdlib>

#include "engine2/analysis/abstract.h"
#include "engine2/analysis/image_plane.h"
#include "engine/curves/byte_table.h"
#include "imaging/color/color_hcl.h"
#include "support/debug_message.h"

namespace canvora::engine2 {
namespace {

// Focus values while MakeFocus runs: not yet visited, in the region being
// flooded; 0..253 are region values.
constexpr std::uint8_t kUnvisited = 255;
constexpr std::uint8_t kFlooding = 254;

}  // namespace

// The unvisited pixels of one low colour; valued neighbours are contacts
// that pass on their value in proportion to how alike the colours are.
struct Abstract::FocusRegion {
    const ImagePlane& low;
    const ImagePlane& focus;
    const std::uint8_t* distance;
    int distanceCount;
    int colour;
    int width, height;
    std::int64_t sum = 0;
    std::int64_t contacts = 0;
    int borders = 0;  // bit b: touches border b (0 column 0, 1 row 0, 2 column w-1, 3 row h-1)

    bool Inside(int x, int y) const { return low.Row(y)[x] == colour && focus.Row(y)[x] == kUnvisited; }
    void Mark(int x, int y) const { focus.Row(y)[x] = kFlooding; }
    void Meet(int x, int y) {
        const int v = focus.Row(y)[x];
        if (v >= kFlooding) return;
        const int n = low.Row(y)[x];
        const int d = colour < distanceCount && n < distanceCount ? distance[colour * distanceCount + n] : 255;
        sum += ((256 - d) * v) >> 8;
        ++contacts;
    }
    bool Span(int x0, int x1, int y) {
        if (x0 == 0) borders |= 1;
        if (y == 0) borders |= 2;
        if (x1 == width - 1) borders |= 4;
        if (y == height - 1) borders |= 8;
        return true;
    }
};

void Abstract::FloodRegion(int x, int y) {
    const ImagePlane low = PlaneOf(lowMap_.get());
    const ImagePlane focus = PlaneOf(focusMap_.get());
    FocusRegion region{low, focus, distanceTable_, distanceTable_ ? distanceCount_ : 0, low.Row(y)[x], width_, height_};
    FloodFrom(*floodStore_, width_, height_, x, y, region);

    const int c = region.colour;
    int value = 0;
    if (region.borders) {
        for (int b = 0; b < 4; ++b)
            if (region.borders & (1 << b)) value = std::max(value, borderWeights_[b][c]);
    } else {
        value = region.contacts ? static_cast<int>(region.sum / region.contacts) : 0;
        const LowColor& e = lowColors_[c];
        if (e.chroma > 10 && e.hue > 84 && e.hue < 210) value += (253 - value) * std::min<int>(e.chroma, 60) / 64;
    }
    value = std::clamp(value, 0, 253);
    for (const FloodSpan& span : floodStore_->Spans()) {
        std::uint8_t* row = focus.Row(span.y);
        std::fill(row + span.x0, row + span.x1 + 1, static_cast<std::uint8_t>(value));
        valueHistogram_[value] += span.x1 - span.x0 + 1;
    }
}

int Abstract::MakeFocus() {
    context_->SetTag("MakeFocus / Abstract");
    floodStore_ = std::make_unique<FloodStore>(16000, 32000);
    focusMap_->FillValue(kUnvisited);
    valueHistogram_.fill(0);

    context_->SetTag("MakeFocus Spiral Scan / Abstract");
    const ImagePlane focus = PlaneOf(focusMap_.get());
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            canvora::support::DebugMessage("x:%d y:%d / Spiral Scan", x, y);
            return;
        }
        if (focus.Row(y)[x] == kUnvisited) FloodRegion(x, y);
    };
    // Rings from the border inward, so the border regions are valued first.
    for (int k = 0; k <= width_ - 1 - k && k <= height_ - 1 - k; ++k) {
        const int right = width_ - 1 - k, top = height_ - 1 - k;
        for (int x = k; x <= right; ++x) visit(x, k);
        for (int y = k; y <= top; ++y) visit(right, y);
        for (int x = right; x >= k; --x) visit(x, top);
        for (int y = top; y >= k + 1; --y) visit(k, y);
    }
    floodStore_.reset();

    context_->SetTag("MakeFocus TransHistgram / Abstract");
    // High region values (background) become low focus and the reverse, with
    // the values spread so both ends of the range are used.
    unsigned char target[256];
    for (int j = 0; j < 256; ++j) target[j] = static_cast<unsigned char>(std::min(255, 2 * std::abs(j - 128)));
    engine::ByteTable match;
    match.MatchHistogram(valueHistogram_.data(), target);
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = focus.Row(y);
        for (int x = 0; x < width_; ++x) row[x] = static_cast<std::uint8_t>(std::min(245, 255 - match[row[x]]));
    }
    return 1;
}

void Abstract::CorrectByColor() {
    context_->SetTag("CorrectByColor / Abstract");
    const ImagePlane image = PlaneOf(analysisImage_);
    const ImagePlane focus = PlaneOf(focusMap_.get());
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* p = image.Row(y);
        std::uint8_t* f = focus.Row(y);
        for (int x = 0; x < width_; ++x, p += 3) {
            canvora::imaging::ColorHcl c{p[2], p[1], p[0], 0, 0, 0};
            canvora::imaging::RgbToHcl(&c);
            // Skin tones lean toward the subject.
            if (c.hue <= 35 && c.chroma >= 2 && c.chroma <= 160 && c.lightness >= 70)
                f[x] = static_cast<std::uint8_t>(std::min(255, f[x] + 10));
        }
    }
}

}  // namespace canvora::engine2
