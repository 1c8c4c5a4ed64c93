#include "act/render/paint/color_ramp.h"

#include <algorithm>

namespace canvora::act {
namespace {

// c0 + (c1 - c0) * step / span, with step held to 0..span so that stops out
// of order cannot push a channel past either stop.
std::uint8_t Blend(std::uint8_t c0, std::uint8_t c1, int step, int span) {
    step = std::clamp(step, 0, span);
    return static_cast<std::uint8_t>(c0 + (c1 - c0) * step / span);
}

}  // namespace

void ColorRamp::Build(const ActGradient& gradient, int length) {
    length_ = std::clamp(length, 0, kMaxLength);
    const int count = std::min<int>(gradient.stopCount, kMaxStops);
    const ActColourSlots& c = gradient.colours;
    if (count < 1) {
        std::fill_n(entries_.begin(), length_ + 1, RampColour{});
        return;
    }
    if (count == 1) {
        std::fill_n(entries_.begin(), length_ + 1, RampColour{c.red[0], c.green[0], c.blue[0], c.alpha[0]});
        return;
    }
    for (int k = 0; k <= length_; ++k) {
        const int e = length_ > 0 ? k * 255 / length_ : 0;
        // The first stop at or beyond e; past the last position the last stop.
        int i = 1;
        while (i < count - 1 && gradient.position[static_cast<std::size_t>(i)] < e) ++i;
        const auto i0 = static_cast<std::size_t>(i - 1), i1 = static_cast<std::size_t>(i);
        const int p0 = gradient.position[i0], p1 = gradient.position[i1];
        const int span = p1 > p0 ? p1 - p0 : 1;
        const int step = e - p0;
        entries_[static_cast<std::size_t>(k)] = {Blend(c.red[i0], c.red[i1], step, span),
                                                 Blend(c.green[i0], c.green[i1], step, span),
                                                 Blend(c.blue[i0], c.blue[i1], step, span),
                                                 Blend(c.alpha[i0], c.alpha[i1], step, span)};
    }
}

}  // namespace canvora::act
