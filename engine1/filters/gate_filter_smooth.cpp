// The two 3 x 3 smoothings of the gate filter: the plain in-place one and the
// edge-keeping one that never uses the pixel itself.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine1/filters/gate_filter.h"
#include "engine/planes/image_plane.h"
#include "imaging/image.h"

namespace canvora::engine1 {

using engine::PlaneOf;

void GateFilter::Smooth(bool onCanvas) {
    if (!valid_) return;
    const engine::ImagePlane plane = PlaneOf(onCanvas ? canvas_ : work_);
    const int w = width_, h = height_;
    const std::size_t bytes = 3 * static_cast<std::size_t>(w);
    // Rows widened by one repeated pixel on each side. before holds the row
    // before as this pass left it, at and after the rows as the pass found them.
    std::vector<std::uint8_t> before(bytes + 6), at(bytes + 6), after(bytes + 6);
    auto widen = [&](std::vector<std::uint8_t>& buffer, const std::uint8_t* row) {
        std::memcpy(buffer.data() + 3, row, bytes);
        std::memcpy(buffer.data(), row, 3);
        std::memcpy(buffer.data() + 3 + bytes, row + bytes - 3, 3);
    };
    widen(at, plane.Row(0));
    before = at;  // the first row stands in for its missing row before
    if (h > 1) widen(after, plane.Row(1));
    else after = at;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = plane.Row(y);
        const std::uint8_t* u = before.data() + 3;
        const std::uint8_t* m = at.data() + 3;
        const std::uint8_t* d = after.data() + 3;
        for (std::size_t i = 0; i < bytes; ++i) {
            const int sum = u[i - 3] + u[i] + u[i + 3] + m[i - 3] + m[i + 3] + d[i - 3] + d[i] + d[i + 3];
            row[i] = static_cast<std::uint8_t>((m[i] + (sum >> 3)) >> 1);
        }
        // The row just written is the next row's row before; the last row
        // stands in for its missing row after with its values from before.
        widen(before, row);
        std::swap(at, after);
        if (y + 2 < h) widen(after, plane.Row(y + 2));
        else after = at;
    }
}

int GateFilter::EdgeSmooth(bool toWork) {
    if (!valid_) return 0;
    const engine::ImagePlane from = PlaneOf(Source(toWork));
    const engine::ImagePlane to = PlaneOf(Destination(toWork));
    const int w = width_, h = height_;
    auto distance = [](const std::uint8_t* a, const std::uint8_t* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    for (int y = 1; y < h - 1; ++y) {
        const std::uint8_t* row = from.Row(y);
        const std::uint8_t* before = from.Row(y - 1);
        const std::uint8_t* after = from.Row(y + 1);
        std::uint8_t* out = to.Row(y);
        for (int x = 1; x < w - 1; ++x) {
            const std::uint8_t* p = row + 3 * x;
            const std::uint8_t* left = p - 3;
            const std::uint8_t* right = p + 3;
            const std::uint8_t* horizontal = distance(right, p) < distance(left, p) ? right : left;
            const std::uint8_t* vertical =
                distance(before + 3 * x, p) < distance(after + 3 * x, p) ? before + 3 * x : after + 3 * x;
            for (int ch = 0; ch < 3; ++ch) out[3 * x + ch] = static_cast<std::uint8_t>((horizontal[ch] + vertical[ch]) >> 1);
        }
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
