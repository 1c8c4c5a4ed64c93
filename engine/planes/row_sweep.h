// Passes over an 8-bit plane in which every row is rewritten from copies of
// the row before it, itself and the row after it as the pass found them, so
// a pass never reads its own results. Each copy is widened by one repeated
// pixel on each side, and the edge rows stand in for their missing
// neighbours.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/planes/image_plane.h"

namespace canvora::engine {

// write(row, before, at, after, y) -> bool: the pointers address column 0 of
// the copies, so index -1 and width are the repeated edge pixels; false ends
// the passes at once. Returns false when a row ended them.
template <class WriteRow>
bool SweepWithRowCopies(const ImagePlane& plane, int passes, WriteRow write) {
    if (!plane || plane.width < 1 || plane.height < 1) return true;
    const int w = plane.width, h = plane.height;
    std::vector<std::uint8_t> before(static_cast<std::size_t>(w) + 2), at(before.size()), after(before.size());
    auto load = [&](std::vector<std::uint8_t>& buffer, int y) {
        const std::uint8_t* row = plane.Row(std::clamp(y, 0, h - 1));
        std::memcpy(buffer.data() + 1, row, static_cast<std::size_t>(w));
        buffer[0] = row[0];
        buffer[static_cast<std::size_t>(w) + 1] = row[w - 1];
    };
    for (int pass = 0; pass < passes; ++pass) {
        load(before, -1);
        load(at, 0);
        load(after, 1);
        for (int y = 0; y < h; ++y) {
            if (!write(plane.Row(y), before.data() + 1, at.data() + 1, after.data() + 1, y)) return false;
            std::swap(before, at);
            std::swap(at, after);
            load(after, y + 2);
        }
    }
    return true;
}

}  // namespace canvora::engine
