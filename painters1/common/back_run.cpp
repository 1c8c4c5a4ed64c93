#include "painters1/common/back_run.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/random/random_seed.h"

namespace canvora::painters1 {

namespace {

// Rounded away from zero: up when at least 0, down otherwise.
int AwayFromZero(double v) { return static_cast<int>(v >= 0 ? std::ceil(v) : std::floor(v)); }

// A ring point also as the steps from a pixel to it in the canvas and in
// the vividness plane.
struct Reach {
    int dx, dy;
    std::ptrdiff_t bytes, cells;
};

// Bleeds the listed pixels of row y in order, each toward the ring point its
// draw picks. Up to weight 128 a pull stays between the two bytes; above it
// (kOvershoot) it is held to a byte.
template <bool kOvershoot>
void BleedRow(const engine::ImagePlane& canvas, std::uint8_t* vivid, int y, std::span<const int> bleeders,
              const std::uint32_t* draws, std::span<const Reach> reach, const std::uint8_t* focusRow,
              const std::uint8_t* weights) {
    const auto entries = static_cast<std::uint64_t>(reach.size());
    std::uint8_t* row = canvas.Row(y);
    std::uint8_t* vividRow = vivid + std::size_t(y) * std::size_t(canvas.width);
    for (std::size_t k = 0; k < bleeders.size(); ++k) {
        const int x = bleeders[k];
        const Reach& e = reach[(draws[k] * entries) >> 16];
        const int nx = x + e.dx, ny = y + e.dy;
        if (nx < 0 || ny < 0 || nx >= canvas.width || ny >= canvas.height) continue;
        std::uint8_t& mine = vividRow[x];
        if (vividRow[std::ptrdiff_t{x} + e.cells] < mine) continue;
        std::uint8_t* p = row + 3 * std::ptrdiff_t{x};
        const std::uint8_t* q = p + e.bytes;
        const int w = weights[focusRow[x]];
        const auto pull = [w](int own, int theirs) {
            const int pulled = own + (((theirs - own) * w) >> 7);
            return static_cast<std::uint8_t>(kOvershoot ? std::clamp(pulled, 0, 255) : pulled);
        };
        p[0] = pull(p[0], q[0]), p[1] = pull(p[1], q[1]), p[2] = pull(p[2], q[2]);
        mine = static_cast<std::uint8_t>(Vividness(p));
    }
}

}  // namespace

std::vector<RingPoint> BackRunRings(int radius) {
    std::vector<RingPoint> ring;
    for (int r = 1; r <= radius; ++r) {
        const int n = 8 * (radius - r) / radius + 8;
        for (int t = 0; t < n; ++t) {
            const double angle = t * 6.28 / n;
            ring.push_back({AwayFromZero(r * std::cos(angle)), AwayFromZero(r * std::sin(angle))});
        }
    }
    return ring;
}

void BleedBack(const engine::ImagePlane& canvas, const engine::ImagePlane& focus, std::span<const RingPoint> ring,
               int first, int last, const std::array<int, 256>& loops, const std::uint8_t* weights) {
    if (ring.empty() || !weights || canvas.width < 1) return;
    const auto width = static_cast<std::size_t>(canvas.width);
    std::vector<Reach> reach;
    reach.reserve(ring.size());
    for (const RingPoint& e : ring)
        reach.push_back({e.dx, e.dy, std::ptrdiff_t{e.dy} * canvas.rowBytes + 3 * std::ptrdiff_t{e.dx},
                         std::ptrdiff_t{e.dy} * std::ptrdiff_t(width) + e.dx});
    const bool overshoot = *std::max_element(weights, weights + 256) > 128;
    // Every pixel's vividness, kept as the pixels change (made at the first
    // loop that bleeds): a neighbour's costs one byte.
    std::vector<std::uint8_t> vivid;
    std::vector<int> bleeders(width);
    std::vector<std::uint32_t> draws(width);
    for (int i = first; i <= last; ++i) {
        std::array<std::uint8_t, 256> bleeds;
        bool any = false;
        for (std::size_t v = 0; v < 256; ++v) {
            bleeds[v] = i < loops[v] && weights[v] != 0;
            any = any || bleeds[v];
        }
        if (!any) continue;
        if (vivid.empty()) {
            vivid.resize(width * static_cast<std::size_t>(canvas.height));
            for (int y = 0; y < canvas.height; ++y) {
                const std::uint8_t* p = canvas.Row(y);
                std::uint8_t* v = vivid.data() + std::size_t(y) * width;
                for (std::size_t x = 0; x < width; ++x) v[x] = static_cast<std::uint8_t>(Vividness(p + 3 * x));
            }
        }
        for (int y = 0; y < canvas.height; ++y) {
            // Who bleeds in this row follows the focus alone: the row's
            // draws come at once, one per bleeding pixel, left to right.
            const std::uint8_t* f = focus.Row(y);
            std::size_t count = 0;
            for (int x = 0; x < canvas.width; ++x) {
                bleeders[count] = x;
                count += bleeds[f[x]];
            }
            if (count == 0) continue;
            engine::RandomBitsRow(16, std::span(draws.data(), count));
            const std::span<const int> listed(bleeders.data(), count);
            if (overshoot)
                BleedRow<true>(canvas, vivid.data(), y, listed, draws.data(), reach, f, weights);
            else
                BleedRow<false>(canvas, vivid.data(), y, listed, draws.data(), reach, f, weights);
        }
    }
}

}  // namespace canvora::painters1
