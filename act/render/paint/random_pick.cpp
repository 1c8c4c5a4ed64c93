/*
 * Seeds a generator from the paint, then draws one palette entry per call.
 */
#include "act/render/paint/random_pick.h"

#include <algorithm>

namespace canvora::act {

bool RandomPick::Prepare(const ActRandomPickPaint& paint) {
    colours_ = paint.colours;
    count_ = std::min<int>(paint.count, kMaxStops);
    random_.SetSeed(static_cast<std::uint32_t>(static_cast<std::uint16_t>(paint.seed)) << 16);
    return count_ >= 1;
}

RampColour RandomPick::Next() {
    // Scales a draw of 0..255 to an index below count_: with 5 colours, 200 gives 3.
    const auto index = static_cast<std::size_t>(static_cast<int>(random_.Bits(24)) * count_ / 256);
    return {colours_.red[index], colours_.green[index], colours_.blue[index], colours_.alpha[index]};
}

}  // namespace canvora::act
