// The focus plane of the default Focus step, made from the canvas's label
// plane (at most 64 low colours): a thin band along the picture's border is
// background; every colour region is as much background as the regions
// around it, less by how different its colour is from theirs, and less still
// for colours found mostly outside the picture's centre. The values are then
// spread by area over the wanted focus range and shaped by a curve; user
// focus points raise elliptical areas and a smoothing softens the edges.
#pragma once

#include <array>
#include <cstdint>

#include "engine1/quantizer/low_color.h"

class Image;
struct FocusSpot;

namespace canvora::engine1 {

class FocusMap {
public:
    static constexpr int kMaxColors = 64;

    // Valid when both planes are valid 8-bit images of one size and the
    // palette has 1..64 entries. Colour distances are measured after a
    // contrast curve (logistic, gain 0.02).
    FocusMap(Image* focusPlane, Image* labelPlane, const LowColor* palette, int count);

    bool Valid() const { return valid_; }
    // Values the regions and spreads them over low..high, through curve when
    // given. 1 done (also when every region is background: the plane then
    // stays 253), 0 when not valid or the values cannot be spread.
    int Make(int low, int high, const std::uint8_t* curve);
    // Raises the focus inside the user focus ellipses (stored-row canvas
    // coordinates), at most to cap. 1, or 0 when not valid.
    int User(const FocusSpot* spots, int count, int cap);
    // passes of the mean of the eight neighbours (the pixel itself not
    // counted, edges repeated). 1, or 0 when not valid.
    int Smooth(int passes);

    // The lowest and highest focus values: after Make the focus range.
    int Lowest() const { return lowest_; }
    int Highest() const { return highest_; }
    int Distance(int a, int b) const { return distance_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)]; }
    int Weight(int label) const { return weight_[static_cast<std::size_t>(label)]; }

private:
    bool valid_ = false;
    int lowest_ = 0;
    int highest_ = 0;
    Image* focusPlane_;
    Image* labelPlane_;
    int count_ = 0;
    std::array<LowColor, kMaxColors> palette_{};
    std::array<std::array<std::uint8_t, kMaxColors>, kMaxColors> distance_{};
    std::array<int, 256> weight_{};
};

}  // namespace canvora::engine1
