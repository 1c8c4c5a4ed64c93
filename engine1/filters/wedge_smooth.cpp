// The wedge passes: each inner pixel takes the means of the least varying of
// four seven-pixel wedges around it (with the pixel itself), so edges stay
// sharp while flat areas are evened out.
#include <array>
#include <cstring>

#include "engine/planes/image_plane.h"
#include "engine1/filters/gate_filter.h"

namespace canvora::engine1 {

namespace {

// (dx, dy) of each wedge's seven pixels, dy in stored rows.
constexpr int kWedges[4][7][2] = {
    {{1, -1}, {2, -1}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}},
    {{1, 1}, {1, 2}, {0, 1}, {0, 2}, {0, 3}, {-1, 1}, {-1, 2}},
    {{-1, 1}, {-2, 1}, {-1, 0}, {-2, 0}, {-3, 0}, {-1, -1}, {-2, -1}},
    {{-1, -1}, {-1, -2}, {0, -1}, {0, -2}, {0, -3}, {1, -1}, {1, -2}},
};
constexpr int kFrame = 3;

}  // namespace

int GateFilter::WedgeSmooth(bool toWork, bool markWedge) {
    if (!valid_) return 0;
    const engine::ImagePlane from = engine::PlaneOf(Source(toWork));
    const engine::ImagePlane to = engine::PlaneOf(Destination(toWork));
    const std::ptrdiff_t stride = from.rowBytes;
    std::array<std::array<std::ptrdiff_t, 7>, 4> offsets{};
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 7; ++i) offsets[w][i] = kWedges[w][i][1] * stride + 3 * kWedges[w][i][0];
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(width_);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* in = from.Row(y);
        std::uint8_t* out = to.Row(y);
        if (y < kFrame || y > height_ - 1 - kFrame) {
            std::memcpy(out, in, rowBytes);
            continue;
        }
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t* p = in + 3 * x;
            std::uint8_t* q = out + 3 * x;
            if (x < kFrame || x > width_ - 1 - kFrame) {
                std::memcpy(q, p, 3);
                continue;
            }
            int best = 0;
            long long bestSpread = 0;
            int bestMeans[3] = {};
            for (int w = 0; w < 4; ++w) {
                int sums[3] = {p[0], p[1], p[2]};
                long long squares = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
                for (const std::ptrdiff_t o : offsets[w]) {
                    const std::uint8_t* n = p + o;
                    for (int c = 0; c < 3; ++c) {
                        sums[c] += n[c];
                        squares += n[c] * n[c];
                    }
                }
                const int means[3] = {sums[0] / 8, sums[1] / 8, sums[2] / 8};
                const long long spread =
                    (squares - 8LL * (means[0] * means[0] + means[1] * means[1] + means[2] * means[2])) / 8;
                if (w == 0 || spread < bestSpread) {
                    best = w;
                    bestSpread = spread;
                    std::memcpy(bestMeans, means, sizeof means);
                }
            }
            q[0] = static_cast<std::uint8_t>(bestMeans[0]);
            q[1] = static_cast<std::uint8_t>(bestMeans[1]);
            q[2] = static_cast<std::uint8_t>(bestMeans[2]);
            if (markWedge) {
                q[0] = static_cast<std::uint8_t>((q[0] & ~1) | (best & 1));
                q[2] = static_cast<std::uint8_t>((q[2] & ~1) | ((best >> 1) & 1));
            }
        }
    }
    return 1;
}

int GateFilter::DirectionalSmooth(bool toWork) { return WedgeSmooth(toWork, true); }

int GateFilter::MinVarianceSmooth(bool toWork) { return WedgeSmooth(toWork, false); }

}  // namespace canvora::engine1
