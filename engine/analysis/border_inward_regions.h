// The valuing of label regions from the picture border inward that both
// engines' focus analyses build their focus on: the value plane is walked
// ring by ring from the outside in (first row, last column, last row
// backwards, first column upwards, then the next ring), and every unvisited
// pixel it meets starts a flood of its region (4-connected, same label,
// unvisited). The region's value comes from the borders it touches and from
// the valued pixels around it, so regions are valued after the ones outside
// them. Values 0..253 are region values; 254 and 255 are the walk's marks.
//
// A rule settles the differences of the generations:
//   int Lift(int label, int neighbour, int value)  - what a valued pixel of
//       another region (value 0..253, label neighbour) passes on to a region
//       of label
//   int Settle(const RegionContacts& region)       - the region's value from
//       what the flood met; kept to 0..253 afterwards
// The skill-1 rule settles a region touching a border at 253 and any other at
// its strongest lift; the skill-2 rule a region touching borders at the
// largest of their border weights and any other at the mean of its lifts,
// raised for cool colours.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/planes/image_plane.h"
#include "engine/planes/scanline_flood.h"

namespace canvora::engine {

inline constexpr std::uint8_t kRegionUnvisited = 255;
inline constexpr std::uint8_t kRegionFilling = 254;
inline constexpr std::uint8_t kRegionBackground = 253;

// Bits of RegionContacts::borders.
inline constexpr int kTouchesFirstColumn = 1;
inline constexpr int kTouchesFirstRow = 2;  // stored row 0
inline constexpr int kTouchesLastColumn = 4;
inline constexpr int kTouchesLastRow = 8;

// What the flood of one region met.
struct RegionContacts {
    int label;
    int borders = 0;            // the picture borders its spans reach
    int strongest = 0;          // the largest lift (0 without contacts)
    std::int64_t liftSum = 0;   // the lifts of all contacts (a pixel met twice counts twice)
    std::int64_t contacts = 0;
};

class BorderInwardRegions {
public:
    // The label plane and the value plane, of one size; the first
    // capacities (and growth steps) of the flood's stores.
    BorderInwardRegions(const ImagePlane& labels, const ImagePlane& values, int seedCapacity, int spanCapacity)
        : labels_(labels), values_(values), store_(seedCapacity, spanCapacity) {}

    // Values every region whose pixels are unvisited (255) in the value
    // plane; pixels already valued (a background band) take part as
    // contacts. The value counts grow by the pixels given each value.
    // Returns the lowest value given (255 when no region was valued).
    template <class Rule>
    int ValueAll(Rule& rule);

    // Adds pixels to the count of value (for a band written beforehand).
    void Count(int value, std::int64_t pixels) { counts_[static_cast<std::size_t>(value)] += pixels; }
    void ClearCounts() { counts_.fill(0); }
    const std::array<std::int64_t, 256>& Counts() const { return counts_; }

private:
    template <class Rule>
    int ValueRegion(int x, int y, Rule& rule);

    ImagePlane labels_;
    ImagePlane values_;
    FloodStore store_;
    std::array<std::int64_t, 256> counts_{};
};

template <class Rule>
int BorderInwardRegions::ValueRegion(int x, int y, Rule& rule) {
    struct Region {
        const ImagePlane& labels;
        const ImagePlane& values;
        Rule& rule;
        RegionContacts met;

        bool Inside(int px, int py) const {
            return labels.Row(py)[px] == met.label && values.Row(py)[px] == kRegionUnvisited;
        }
        void Mark(int px, int py) const { values.Row(py)[px] = kRegionFilling; }
        void Meet(int px, int py) {
            const int value = values.Row(py)[px];
            if (value > kRegionBackground) return;
            const int lift = rule.Lift(met.label, labels.Row(py)[px], value);
            met.strongest = std::max(met.strongest, lift);
            met.liftSum += lift;
            ++met.contacts;
        }
        bool Span(int x0, int x1, int row) {
            if (x0 == 0) met.borders |= kTouchesFirstColumn;
            if (row == 0) met.borders |= kTouchesFirstRow;
            if (x1 == labels.width - 1) met.borders |= kTouchesLastColumn;
            if (row == labels.height - 1) met.borders |= kTouchesLastRow;
            return true;
        }
    } region{labels_, values_, rule, RegionContacts{labels_.Row(y)[x]}};
    FloodFrom(store_, labels_.width, labels_.height, x, y, region);
    const int value = std::clamp<int>(rule.Settle(region.met), 0, kRegionBackground);
    for (const FloodSpan& span : store_.Spans()) {
        std::uint8_t* row = values_.Row(span.y);
        std::fill(row + span.x0, row + span.x1 + 1, static_cast<std::uint8_t>(value));
        counts_[static_cast<std::size_t>(value)] += span.x1 - span.x0 + 1;
    }
    return value;
}

template <class Rule>
int BorderInwardRegions::ValueAll(Rule& rule) {
    const int w = labels_.width, h = labels_.height;
    int lowest = 255;
    auto visit = [&](int x, int y) {
        if (values_.Row(y)[x] == kRegionUnvisited) lowest = std::min(lowest, ValueRegion(x, y, rule));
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

}  // namespace canvora::engine
