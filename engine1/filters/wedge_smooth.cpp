// The wedge passes: each inner pixel takes the means of the least varying of
// four seven-pixel wedges around it (with the pixel itself), so edges stay
// sharp while flat areas are evened out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine1/filters/gate_filter.h"
#include "imaging/math/lanes.h"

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
constexpr int kRows = 2 * kFrame + 1;
constexpr int kLanes = 8;

using Offsets = std::array<std::array<std::ptrdiff_t, 7>, 4>;
using imaging::I32x8;

// The least varying wedge's means into q, for the pixel at p, the plain way
// (the tail of a row, and the reference of the lanes below).
void SmoothPixel(const std::uint8_t* p, const Offsets& offsets, bool markWedge, std::uint8_t* q) {
    int best = 0;
    long long bestSpread = 0;
    int bestMeans[3] = {};
    for (int w = 0; w < 4; ++w) {
        int sums[3] = {p[0], p[1], p[2]};
        long long squares = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
        for (const std::ptrdiff_t o : offsets[static_cast<std::size_t>(w)]) {
            const std::uint8_t* n = p + o;
            for (int c = 0; c < 3; ++c) {
                sums[c] += n[c];
                squares += n[c] * n[c];
            }
        }
        const int means[3] = {sums[0] / 8, sums[1] / 8, sums[2] / 8};
        const long long spread = (squares - 8LL * (means[0] * means[0] + means[1] * means[1] + means[2] * means[2])) / 8;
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

// One row split into its channels, with each pixel's sum of squares.
struct PlanarRow {
    std::array<std::vector<std::uint8_t>, 3> channel;
    std::vector<std::int32_t> squares;
    void Resize(int width) {
        for (auto& c : channel) c.resize(static_cast<std::size_t>(width));
        squares.resize(static_cast<std::size_t>(width));
    }
    void Take(const std::uint8_t* row, int width) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + 3 * x;
            const auto i = static_cast<std::size_t>(x);
            channel[0][i] = p[0];
            channel[1][i] = p[1];
            channel[2][i] = p[2];
            squares[i] = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
        }
    }
};

[[gnu::always_inline]] inline I32x8 Widen(const std::uint8_t* at) {
    return __builtin_convertvector(imaging::Load<imaging::U8x8>(at), I32x8);
}

// Pixels first .. end - 1 of the middle row, eight at a time, the same
// integers as SmoothPixel (every sum and spread is whole and not negative,
// so the divisions by 8 are shifts); returns where the lanes stopped.
CANVORA_LANE_CLONES
int SmoothLanes(const std::array<const PlanarRow*, kRows>& rows, int first, int end, bool markWedge,
                std::uint8_t* out) {
    const PlanarRow& middle = *rows[kFrame];
    int x = first;
    for (; x + kLanes <= end; x += kLanes) {
        const auto at = static_cast<std::size_t>(x);
        I32x8 bestSpread{}, best{};
        std::array<I32x8, 3> bestMeans{};
        for (int w = 0; w < 4; ++w) {
            std::array<I32x8, 3> sums{};
            for (std::size_t c = 0; c < 3; ++c) sums[c] = Widen(middle.channel[c].data() + at);
            I32x8 squares = imaging::Load<I32x8>(middle.squares.data() + at);
            for (const auto& tap : kWedges[w]) {
                const PlanarRow& row = *rows[static_cast<std::size_t>(tap[1] + kFrame)];
                const std::size_t i = at + static_cast<std::size_t>(tap[0]);
                for (std::size_t c = 0; c < 3; ++c) sums[c] += Widen(row.channel[c].data() + i);
                squares += imaging::Load<I32x8>(row.squares.data() + i);
            }
            std::array<I32x8, 3> means{};
            for (std::size_t c = 0; c < 3; ++c) means[c] = sums[c] >> 3;
            const I32x8 spread =
                (squares - 8 * (means[0] * means[0] + means[1] * means[1] + means[2] * means[2])) >> 3;
            const I32x8 take = w == 0 ? I32x8{} - 1 : spread < bestSpread;
            bestSpread = take ? spread : bestSpread;
            best = take ? I32x8{} + w : best;
            for (std::size_t c = 0; c < 3; ++c) bestMeans[c] = take ? means[c] : bestMeans[c];
        }
        if (markWedge) {
            bestMeans[0] = (bestMeans[0] & ~1) | (best & 1);
            bestMeans[2] = (bestMeans[2] & ~1) | ((best >> 1) & 1);
        }
        std::uint8_t* q = out + 3 * at;
        for (int k = 0; k < kLanes; ++k)
            for (std::size_t c = 0; c < 3; ++c) q[3 * k + static_cast<int>(c)] = static_cast<std::uint8_t>(bestMeans[c][k]);
    }
    return x;
}

}  // namespace

int GateFilter::WedgeSmooth(bool toWork, bool markWedge) {
    if (!valid_) return 0;
    const engine::ImagePlane from = engine::PlaneOf(Source(toWork));
    const engine::ImagePlane to = engine::PlaneOf(Destination(toWork));
    const std::ptrdiff_t stride = from.rowBytes;
    Offsets offsets{};
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 7; ++i) offsets[w][i] = kWedges[w][i][1] * stride + 3 * kWedges[w][i][0];
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(width_);
    // The seven rows around the pixel's, split by channel, in a ring.
    std::array<PlanarRow, kRows> ring;
    for (PlanarRow& r : ring) r.Resize(width_);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* in = from.Row(y);
        std::uint8_t* out = to.Row(y);
        if (y < kFrame || y > height_ - 1 - kFrame || width_ < kRows) {
            std::memcpy(out, in, rowBytes);
            continue;
        }
        if (y == kFrame)
            for (int r = 0; r < kRows - 1; ++r) ring[static_cast<std::size_t>(r)].Take(from.Row(r), width_);
        ring[static_cast<std::size_t>((y + kFrame) % kRows)].Take(from.Row(y + kFrame), width_);
        std::array<const PlanarRow*, kRows> rows{};
        for (int dy = -kFrame; dy <= kFrame; ++dy)
            rows[static_cast<std::size_t>(dy + kFrame)] = &ring[static_cast<std::size_t>((y + dy) % kRows)];
        std::memcpy(out, in, 3 * kFrame);
        const int end = width_ - kFrame;
        const int stop = SmoothLanes(rows, kFrame, end, markWedge, out);
        for (int x = stop; x < end; ++x) SmoothPixel(in + 3 * x, offsets, markWedge, out + 3 * x);
        std::memcpy(out + 3 * static_cast<std::size_t>(end), in + 3 * static_cast<std::size_t>(end), 3 * kFrame);
    }
    return 1;
}

int GateFilter::DirectionalSmooth(bool toWork) { return WedgeSmooth(toWork, true); }

int GateFilter::MinVarianceSmooth(bool toWork) { return WedgeSmooth(toWork, false); }

}  // namespace canvora::engine1
