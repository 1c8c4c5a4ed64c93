// The random-pick paint: each pixel takes one of up to 16 palette colours,
// drawn from a generator reseeded from the paint for every shape, so a
// picture draws the same pattern on every rendering.
#pragma once

#include "act/format/act_records.h"
#include "act/render/paint/color_ramp.h"
#include "engine/random/lcg_random.h"

namespace canvora::act {

class RandomPick {
public:
    // Takes the palette and reseeds with the paint's seed << 16. A count above
    // 16 uses the 16 slots there are; false when it names no colour.
    bool Prepare(const ActRandomPickPaint& paint);
    // One draw: the top 8 bits of the next word pick the entry.
    RampColour Next();

private:
    ActColourSlots colours_;
    int count_ = 0;
    engine::LcgRandom random_;
};

}  // namespace canvora::act
