#include "painters1/common/back_run.h"

#include <cmath>

#include "engine/random/random_seed.h"

namespace canvora::painters1 {

namespace {

// Rounded away from zero: up when at least 0, down otherwise.
int AwayFromZero(double v) { return static_cast<int>(v >= 0 ? std::ceil(v) : std::floor(v)); }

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
    if (ring.empty() || !weights) return;
    const auto entries = static_cast<std::uint32_t>(ring.size());
    for (int i = first; i <= last; ++i)
        for (int y = 0; y < canvas.height; ++y) {
            const std::uint8_t* f = focus.Row(y);
            std::uint8_t* p = canvas.Row(y);
            for (int x = 0; x < canvas.width; ++x, p += 3) {
                const int v = f[x];
                if (i >= loops[static_cast<std::size_t>(v)] || weights[v] == 0) continue;
                const int w = weights[v];
                const int vivid = Vividness(p);
                const RingPoint& e = ring[(std::uint64_t{engine::RandomBits(16)} * entries) >> 16];
                const int nx = x + e.dx, ny = y + e.dy;
                if (nx < 0 || ny < 0 || nx >= canvas.width || ny >= canvas.height) continue;
                const std::uint8_t* q = canvas.Row(ny) + 3 * std::int64_t{nx};
                if (Vividness(q) < vivid) continue;
                // A weight above 128 overshoots the neighbour: held to a byte.
                for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(p[k] + (((q[k] - p[k]) * w) >> 7), 0, 255));
            }
        }
}

}  // namespace canvora::painters1
