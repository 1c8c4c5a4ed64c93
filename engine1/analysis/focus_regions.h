// What the two skill-1 focus analyses (FocusMap on the canvas's label plane,
// AbstractFocus on a thumbnail) share: a thin outer band is background, and
// every region of one label is valued from the border inward (the engines'
// shared walk, border_inward_regions.h), as much background as the valued
// regions around it allow after its colour difference to them; the values
// are then spread by area over the wanted focus range, the background low and
// the region found deepest inside high.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/analysis/border_inward_regions.h"
#include "engine/planes/image_plane.h"

struct FocusSpot;

namespace canvora::engine1 {

// Focus values while the regions are valued; 0..252 are region values.
inline constexpr std::uint8_t kFocusUnvisited = engine::kRegionUnvisited;
inline constexpr std::uint8_t kFocusFilling = engine::kRegionFilling;
inline constexpr std::uint8_t kFocusBackground = engine::kRegionBackground;

class FocusRegions {
public:
    // The label plane and the focus plane, of one size.
    FocusRegions(const engine::ImagePlane& labels, const engine::ImagePlane& focus);

    // Pixels where columns[x] + rows[y] >= limit become background, the
    // others unvisited; the value counts start from there. The columns'
    // terms must fall toward the middle and rise after it, as the distances
    // from the middle do.
    void MarkOuterBand(const std::vector<double>& columns, const std::vector<double>& rows, double limit);

    // Values every unvisited region from the border inward. A region
    // touching the picture's edge is background; otherwise its value is the
    // largest lift(its label, neighbour's label, neighbour's value) over the
    // valued pixels it touches (0 with none). Returns the lowest region value
    // (255 when every pixel was in the band).
    template <class LiftFunction>
    int ValueRegions(LiftFunction lift);

    // Spreads the values lowest..253 over low..high by area (253 to low, the
    // deepest region to high) and, with a curve, maps each result through it
    // (kept within low..high). 1; 0 when everything fell into one bin, or the
    // range is empty. With lowest 253 or more nothing changes and it returns 1.
    int Equalise(int lowest, int low, int high, const std::uint8_t* curve);

    const std::array<std::int64_t, 256>& ValueCounts() const { return regions_.Counts(); }

private:
    engine::ImagePlane focus_;
    engine::BorderInwardRegions regions_;
};

// Raises the focus inside each user focus ellipse (stored-row coordinates of
// the plane): with a = max(length / 2, 1) and d the elliptical distance from
// the centre (the width axis divided by the ratio), e = (a - d) * 255 / (0.9 a)
// and a pixel with e > 0 becomes (e + 64) * old / 64 + e / 2, at most cap.
// Records with a ratio of 0, no length or no width, or values that are not
// finite, are passed over.
void RaiseFocusEllipses(const engine::ImagePlane& focus, const FocusSpot* spots, int count, int cap);

template <class LiftFunction>
int FocusRegions::ValueRegions(LiftFunction lift) {
    // The skill-1 rule: the edge makes background, else the strongest lift.
    struct Rule {
        LiftFunction& lift;
        int Lift(int label, int neighbour, int value) { return lift(label, neighbour, value); }
        int Settle(const engine::RegionContacts& region) const {
            return region.borders ? kFocusBackground : region.strongest;
        }
    } rule{lift};
    return regions_.ValueAll(rule);
}

}  // namespace canvora::engine1
