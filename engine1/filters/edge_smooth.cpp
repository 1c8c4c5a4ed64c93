// The edge-keeping smoothing of the gate filter, which never uses the pixel
// itself. The choices are made per pixel from all three channels, so rows
// are taken apart into one row per channel and worked sixteen pixels at a
// time in 16-bit lanes; the results are put back together per row.
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine1/filters/gate_filter.h"
#include "imaging/image.h"
#include "imaging/math/lanes.h"

namespace canvora::engine1 {
namespace {

using imaging::Abs;
using imaging::I16x16;
using imaging::LoadI16x16;

constexpr int kLanes = 16;

// One stored row as three rows of blue, green and red.
struct ChannelRows {
    std::array<std::vector<std::uint8_t>, 3> channel;

    explicit ChannelRows(int width) {
        for (auto& c : channel) c.resize(static_cast<std::size_t>(width));
    }
    // Byte stores may alias anything: the rows are reached through locals.
    void Take(const std::uint8_t* row, int width) {
        std::uint8_t* b = channel[0].data();
        std::uint8_t* g = channel[1].data();
        std::uint8_t* r = channel[2].data();
        for (int x = 0; x < width; ++x, row += 3) {
            b[x] = row[0];
            g[x] = row[1];
            r[x] = row[2];
        }
    }
    void Give(std::uint8_t* row, int first, int end) const {
        const std::uint8_t* b = channel[0].data();
        const std::uint8_t* g = channel[1].data();
        const std::uint8_t* r = channel[2].data();
        for (int x = first; x < end; ++x) {
            row[3 * x] = b[x];
            row[3 * x + 1] = g[x];
            row[3 * x + 2] = r[x];
        }
    }
};

int Distance(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Pixel x of a row, the plain way (the row's ends and the tail of a run).
void SmoothPixel(const std::uint8_t* before, const std::uint8_t* row, const std::uint8_t* after, int x,
                 std::uint8_t* out) {
    const std::uint8_t* p = row + 3 * x;
    const std::uint8_t* horizontal = Distance(p + 3, p) < Distance(p - 3, p) ? p + 3 : p - 3;
    const std::uint8_t* vertical = Distance(before + 3 * x, p) < Distance(after + 3 * x, p) ? before + 3 * x : after + 3 * x;
    for (int k = 0; k < 3; ++k) out[3 * x + k] = static_cast<std::uint8_t>((horizontal[k] + vertical[k]) >> 1);
}

// Pixels first .. end - 1 of the middle row, sixteen at a time, into the
// channel rows of result; returns where the runs stopped.
CANVORA_LANE_CLONES
int SmoothRuns(const ChannelRows& before, const ChannelRows& at, const ChannelRows& after, int first, int end,
               ChannelRows& result) {
    int x = first;
    for (; x + kLanes <= end; x += kLanes) {
        I16x16 toRight{}, toLeft{}, toBefore{}, toAfter{};
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint8_t* m = at.channel[k].data() + x;
            const I16x16 p = LoadI16x16(m);
            toRight += Abs(LoadI16x16(m + 1) - p);
            toLeft += Abs(LoadI16x16(m - 1) - p);
            toBefore += Abs(LoadI16x16(before.channel[k].data() + x) - p);
            toAfter += Abs(LoadI16x16(after.channel[k].data() + x) - p);
        }
        const auto right = toRight < toLeft;     // ties go left
        const auto upward = toBefore < toAfter;  // ties go to the row after
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint8_t* m = at.channel[k].data() + x;
            const I16x16 horizontal = right ? LoadI16x16(m + 1) : LoadI16x16(m - 1);
            const I16x16 vertical =
                upward ? LoadI16x16(before.channel[k].data() + x) : LoadI16x16(after.channel[k].data() + x);
            const imaging::U8x16 mean = __builtin_convertvector((horizontal + vertical) >> 1, imaging::U8x16);
            imaging::Store(result.channel[k].data() + x, mean);
        }
    }
    return x;
}

}  // namespace

int GateFilter::EdgeSmooth(bool toWork) {
    if (!valid_) return 0;
    const engine::ImagePlane from = engine::PlaneOf(Source(toWork));
    const engine::ImagePlane to = engine::PlaneOf(Destination(toWork));
    const int w = width_, h = height_;
    ChannelRows before(w), at(w), after(w), result(w);
    before.Take(from.Row(0), w);
    at.Take(from.Row(1), w);
    for (int y = 1; y < h - 1; ++y) {
        after.Take(from.Row(y + 1), w);
        const int stop = SmoothRuns(before, at, after, 1, w - 1, result);
        std::uint8_t* out = to.Row(y);
        result.Give(out, 1, stop);
        for (int x = stop; x < w - 1; ++x) SmoothPixel(from.Row(y - 1), from.Row(y), from.Row(y + 1), x, out);
        std::swap(before, at);
        std::swap(at, after);
    }
    // The frame repeats the destination's inner edge, so a corner takes the
    // diagonal inner pixel.
    const std::size_t bytes = 3 * static_cast<std::size_t>(w);
    std::memcpy(to.Row(0), to.Row(1), bytes);
    std::memcpy(to.Row(h - 1), to.Row(h - 2), bytes);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = to.Row(y);
        std::memcpy(out, out + 3, 3);
        std::memcpy(out + bytes - 3, out + bytes - 6, 3);
    }
    return 1;
}

}  // namespace canvora::engine1
