/*
 * Blends a colour into a line of pixels through a weight and texture mask. LayStrokeLine and
 * LayLabelled turn the line's run-time options into template arguments, so LayLine settles them
 * once per line, not once per sample.
 */
#include "engine1/strokes/stroke_line.h"

#include <algorithm>

namespace canvora::engine1 {

namespace {

// v moved towards target by weight / 128, towards zero as the plain
// division does.
[[gnu::always_inline]] inline std::uint8_t Blend(int v, int target, int weight) {
    // From 0 towards 200 at weight 127 this gives 25400 / 128 = 198. From 200 towards 0 it gives
    // 200 - 198 = 2, where a right shift would round the step to -199 and leave 1.
    return static_cast<std::uint8_t>(v + (target - v) * weight / 128);
}

// The three channels laid on p, the targets held in registers.
[[gnu::always_inline]] inline void Lay(std::uint8_t* p, int blue, int green, int red, int weight) {
    const int b = p[0], g = p[1], r = p[2];
    p[0] = Blend(b, blue, weight);
    p[1] = Blend(g, green, weight);
    p[2] = Blend(r, red, weight);
}

template <bool kLabelled, bool kShared, bool kTextured>
[[gnu::hot]] void LayLine(const StrokeLine& line, const int (&colour)[3]) {
    std::uint8_t* p = line.pixel;
    const std::ptrdiff_t step = line.step;
    const std::uint8_t* label = line.label;
    const std::uint8_t* mask = line.mask;
    const int blue = colour[0], green = colour[1], red = colour[2];
    const int shared = line.shared, unshared = 256 - line.shared;
    const int n = line.count;
    for (int k = 0; k < n; ++k, p += step, mask += 2) {
        if constexpr (kLabelled) {
            const bool laid = *label == line.wanted;
            // The label pointer moves on before the skip; pixel and mask move in the loop header,
            // so all three stay in step over pixels that are not laid.
            label += line.labelStep;
            if (!laid) continue;
        }
        int b = blue, g = green, r = red;
        if constexpr (kTextured) {
            const int t = mask[1] - 128;
            b = std::clamp(blue + t, 0, 255);
            g = std::clamp(green + t, 0, 255);
            r = std::clamp(red + t, 0, 255);
        }
        const int weight = mask[0];
        if constexpr (kShared) {
            // Weights and the share are never negative: the shifts divide by 256.
            Lay(p, b, g, r, (unshared * weight) >> 8);
            // With shared 64 and weight 100, this pixel gets (192 x 100) >> 8 = 75 and the next
            // one 25. The next sample then blends over that result, so the order along the line
            // matters.
            if (k + 1 < n || line.lastShares) Lay(p + step, b, g, r, (shared * weight) >> 8);
        } else {
            Lay(p, b, g, r, weight);
        }
    }
}

template <bool kLabelled>
void LayLabelled(const StrokeLine& line, const int (&colour)[3], bool flatTexture) {
    if (line.shared > 0) {
        if (flatTexture) return LayLine<kLabelled, true, false>(line, colour);
        return LayLine<kLabelled, true, true>(line, colour);
    }
    if (flatTexture) return LayLine<kLabelled, false, false>(line, colour);
    LayLine<kLabelled, false, true>(line, colour);
}

}  // namespace

void LayStrokeLine(const StrokeLine& line, const int (&colour)[3], bool flatTexture) {
    if (line.label) return LayLabelled<true>(line, colour, flatTexture);
    LayLabelled<false>(line, colour, flatTexture);
}

}  // namespace canvora::engine1
