// The colour ramp of a gradient paint: its stops blended into a table of
// length + 1 colours, so that every gradient pixel is one table lookup.
#pragma once

#include <array>
#include <cstdint>

#include "act/format/act_records.h"

namespace canvora::act {

struct RampColour {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;
};

class ColorRamp {
public:
    static constexpr int kMaxLength = 4096;

    // Entry k of 0..length takes the colour at position k * 255 / length
    // (position 0 for a length of 0), blended between the two stops around
    // it. The length is held to 0..kMaxLength. Only the stops the count
    // names are read (at most 16): a single stop paints its colour all along,
    // a count below 1 paints transparent black; positions out of order blend
    // no further than the two stops' own colours.
    void Build(const ActGradient& gradient, int length);

    int Length() const { return length_; }
    // Entry g, held to 0..Length().
    const RampColour& At(int g) const { return entries_[static_cast<std::size_t>(g < 0 ? 0 : g > length_ ? length_ : g)]; }

private:
    std::array<RampColour, kMaxLength + 1> entries_{};
    int length_ = 0;
};

}  // namespace canvora::act
