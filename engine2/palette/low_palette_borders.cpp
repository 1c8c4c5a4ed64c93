// Border cleaning of the index image: the 3 x 3 rules of Reduce and Merge and
// the along-the-border smoothing of TwistSmooth.
#include <algorithm>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine/planes/label_mode_filter.h"
#include "engine2/palette/low_palette.h"

namespace canvora::engine2 {

using engine::ChooseByPairRules;
using engine::ImagePlane;
using engine::PairNeighbours;
using engine::PlaneOf;

// The label rules both engines share, with this run's cancel word.
template <class Rule>
bool LowPalette::RunBorderPasses(int passes, Rule rule) {
    const ImagePlane index = PlaneOf(index_);
    if (!index) return false;
    return engine::LabelRulePasses(index, passes, rule, [&] { return context_->Cancelled(); });
}

int LowPalette::Reduce(int passes) {
    return RunBorderPasses(passes, [](int, int, const PairNeighbours& n) { return ChooseByPairRules(n); });
}

int LowPalette::Merge(int passes, int distanceLimit, int focusLimit) {
    const ImagePlane focus = PlaneOf(focus_);
    const ImagePlane index = PlaneOf(index_);
    if (!focus || !index || focus.width != index.width || focus.height != index.height) return 0;
    return RunBorderPasses(passes, [&](int x, int y, const PairNeighbours& n) {
        if (focus.Row(y)[x] >= focusLimit) return n.c;
        return ChooseByPairRules(n, [&](int candidate) { return Distance(n.c, candidate) <= distanceLimit; });
    });
}

// One sweep over borders that run across `lines` (rows for vertical borders,
// columns for horizontal ones); pixel(position, line) is the index byte and
// marked(position, line) its mark: a pixel already repainted by this sweep.
// The marks live beside the index so that every byte value stays a colour.
template <class Pixel, class Marked>
bool LowPalette::TwistSweep(int lines, int positions, int strength, int radius, Pixel pixel, Marked marked) {
    std::vector<int> offsets;
    std::vector<std::int64_t> smooth;
    // A pixel of colour c that this sweep has not repainted yet.
    auto open = [&](int position, int line, int c) { return pixel(position, line) == c && !marked(position, line); };
    for (int line = 1; line + 1 < lines; ++line) {
        for (int start = 1; start + 1 < positions; ++start) {
            if (marked(start, line)) continue;
            const int c = pixel(start, line);
            const int d = pixel(start + 1, line);
            if (d == c) continue;
            // Follow the border into the next lines while it can be found
            // within the radius: first on the d side, then on the other.
            offsets.assign(1, 0);
            int current = start;
            for (int next = line + 1; next + 1 < lines; ++next) {
                int found = -1;
                bool forward = true, backward = true;
                for (int m = 0; m <= radius && (forward || backward) && found < 0; ++m) {
                    if (forward) {
                        const int q = current + m;
                        if (q + 1 >= positions) {
                            forward = false;
                        } else if (open(q, next, c) && pixel(q + 1, next) == d) {
                            found = q;
                            break;
                        } else if (m >= 1 && !open(q, next, c)) {
                            forward = false;
                        }
                    }
                    if (backward) {
                        const int q = current - m;
                        if (q < 1 || pixel(q + 1, next) != d) backward = false;
                        else if (open(q, next, c)) found = q;
                    }
                }
                if (found < 0) break;
                offsets.push_back(found - start);
                current = found;
            }
            const int k = static_cast<int>(offsets.size());
            smooth.assign(offsets.begin(), offsets.end());
            if (k >= 3) {
                for (auto& v : smooth) v *= 256;
                const int rounds = std::max(1, k * strength / 256);
                for (int r = 0; r < rounds; ++r) {
                    for (int i = 1; i + 1 < k; ++i) smooth[i] = (smooth[i - 1] + smooth[i + 1]) / 2;
                    for (int i = k - 2; i >= 1; --i) smooth[i] = (smooth[i - 1] + smooth[i + 1]) / 2;
                }
                for (auto& v : smooth) v /= 256;
            }
            auto paint = [&](int position, int at, int colour) {
                pixel(position, at) = static_cast<std::uint8_t>(colour);
                marked(position, at) = 1;
            };
            for (int i = 0; i < k; ++i) {
                const int o = start + offsets[i];
                const int s = start + static_cast<int>(smooth[i]);
                if (s < o) {
                    paint(s, line + i, c);
                    for (int q = s + 1; q <= o + 1; ++q) paint(q, line + i, d);
                } else {
                    for (int q = o; q <= s; ++q) paint(q, line + i, c);
                    paint(s + 1, line + i, d);
                }
            }
        }
        if (context_->Cancelled()) return false;
    }
    return true;
}

int LowPalette::TwistSmooth(int strength, int radius) {
    const ImagePlane index = PlaneOf(index_);
    if (!index) return 0;
    strength = std::max(strength, 1);
    const std::int64_t w = index.width;
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(w * index.height), 0);
    auto mark = [&](int x, int y) -> std::uint8_t& { return marks[static_cast<std::size_t>(y * w + x)]; };
    const bool vertical = TwistSweep(
        index.height, index.width, strength, radius, [&](int x, int y) -> std::uint8_t& { return index.Row(y)[x]; },
        mark);
    if (!vertical) return 0;
    std::fill(marks.begin(), marks.end(), 0);
    const bool horizontal = TwistSweep(
        index.width, index.height, strength, radius, [&](int y, int x) -> std::uint8_t& { return index.Row(y)[x]; },
        [&](int y, int x) -> std::uint8_t& { return mark(x, y); });
    return horizontal ? 1 : 0;
}

}  // namespace canvora::engine2
