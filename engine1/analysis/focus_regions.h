// What the two skill-1 focus analyses (FocusMap on the canvas's label plane,
// AbstractFocus on a thumbnail) share: a thin outer band is background, and
// every region of one label is valued from the border inward, as much
// background as the valued regions around it allow after its colour
// difference to them; the values are then spread by area over the wanted
// focus range, the background low and the region found deepest inside high.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine/planes/scanline_flood.h"

struct FocusSpot;

namespace canvora::engine1 {

// Focus values while the regions are valued; 0..252 are region values.
inline constexpr std::uint8_t kFocusUnvisited = 255;
inline constexpr std::uint8_t kFocusFilling = 254;
inline constexpr std::uint8_t kFocusBackground = 253;

class FocusRegions {
public:
    // The label plane and the focus plane, of one size.
    FocusRegions(const engine::ImagePlane& labels, const engine::ImagePlane& focus);

    // Pixels where columns[x] + rows[y] >= limit become background, the
    // others unvisited; the value counts start from there. The columns'
    // terms must fall toward the middle and rise after it, as the distances
    // from the middle do.
    void MarkOuterBand(const std::vector<double>& columns, const std::vector<double>& rows, double limit);

    // Walks the plane ring by ring from the outside in (first row, last
    // column, last row backwards, first column upwards, then the next ring)
    // and values every unvisited region it meets. A region touching the
    // picture's edge is background; otherwise its value is the largest
    // lift(its label, neighbour's label, neighbour's value) over the valued
    // pixels it touches (0 with none). Returns the lowest region value (255
    // when every region is background).
    template <class Lift>
    int ValueRegions(Lift lift);

    // Spreads the values lowest..253 over low..high by area (253 to low, the
    // deepest region to high) and, with a curve, maps each result through it
    // (kept within low..high). 1; 0 when everything fell into one bin, or the
    // range is empty. With lowest 253 or more nothing changes and it returns 1.
    int Equalise(int lowest, int low, int high, const std::uint8_t* curve);

    const std::array<std::int64_t, 256>& ValueCounts() const { return valueCounts_; }

private:
    template <class Lift>
    void ValueRegion(int x, int y, Lift& lift);

    engine::ImagePlane labels_;
    engine::ImagePlane focus_;
    std::array<std::int64_t, 256> valueCounts_{};
    engine::FloodStore store_;
};

// Raises the focus inside each user focus ellipse (stored-row coordinates of
// the plane): with a = max(length / 2, 1) and d the elliptical distance from
// the centre (the width axis divided by the ratio), e = (a - d) * 255 / (0.9 a)
// and a pixel with e > 0 becomes (e + 64) * old / 64 + e / 2, at most cap.
// Records with a ratio of 0, no length or no width, or values that are not
// finite, are passed over.
void RaiseFocusEllipses(const engine::ImagePlane& focus, const FocusSpot* spots, int count, int cap);

template <class Lift>
void FocusRegions::ValueRegion(int x, int y, Lift& lift) {
    struct Region {
        const engine::ImagePlane& labels;
        const engine::ImagePlane& focus;
        Lift& lift;
        int label;
        int value = 0;

        bool Inside(int px, int py) const {
            return labels.Row(py)[px] == label && focus.Row(py)[px] == kFocusUnvisited;
        }
        void Mark(int px, int py) const { focus.Row(py)[px] = kFocusFilling; }
        void Meet(int px, int py) {
            const int o = focus.Row(py)[px];
            if (o > kFocusBackground) return;
            const int lifted = lift(label, labels.Row(py)[px], o);
            if (lifted > value) value = lifted;
        }
        bool Span(int x0, int x1, int row) {
            if (x0 == 0 || x1 == labels.width - 1 || row == 0 || row == labels.height - 1) value = kFocusBackground;
            return true;
        }
    } region{labels_, focus_, lift, labels_.Row(y)[x]};
    engine::FloodFrom(store_, labels_.width, labels_.height, x, y, region);
    const auto value = static_cast<std::uint8_t>(std::clamp<int>(region.value, 0, kFocusBackground));
    for (const engine::FloodSpan& span : store_.Spans()) {
        std::uint8_t* row = focus_.Row(span.y);
        for (int i = span.x0; i <= span.x1; ++i) row[i] = value;
        valueCounts_[value] += span.x1 - span.x0 + 1;
    }
}

template <class Lift>
int FocusRegions::ValueRegions(Lift lift) {
    const int w = labels_.width, h = labels_.height;
    int lowest = 255;
    auto visit = [&](int x, int y) {
        if (focus_.Row(y)[x] != kFocusUnvisited) return;
        ValueRegion(x, y, lift);
        lowest = std::min<int>(lowest, focus_.Row(y)[x]);
    };
    for (int k = 0; k <= w - 1 - k && k <= h - 1 - k; ++k) {
        const int right = w - 1 - k, last = h - 1 - k;
        for (int x = k; x <= right; ++x) visit(x, k);
        for (int y = k; y <= last; ++y) visit(right, y);
        for (int x = right; x >= k; --x) visit(x, last);
        for (int y = last; y > k; --y) visit(k, y);
    }
    return lowest;
}

}  // namespace canvora::engine1
