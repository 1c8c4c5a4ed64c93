// The plain 3 x 3 smoothing of the gate filter, in place.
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

}  // namespace canvora::engine1
