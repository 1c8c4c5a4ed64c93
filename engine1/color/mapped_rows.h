// The pixel walk both colour mappers share: every source pixel, with the
// value of an optional 8-bit plane at the same place, handed to a rule that
// writes the target pixel. Each source row is copied before the target row
// is mapped, so source and target may be one image.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/image.h"
#include "imaging/image_access.h"

namespace canvora::engine1 {

// rule(blue, green, red, weight, out): out receives the target's B, G, R;
// weight is 0 without a plane.
template <typename Rule>
void MapRows(const Image& source, Image& target, const Image* plane, Rule rule) {
    const int width = source.width;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    const imaging::ImageAccess<const Image> in(&source);
    const imaging::ImageAccess<const Image> weights(plane);
    const imaging::ImageAccess<Image> out(&target);
    for (int y = 0; y < source.height; ++y) {
        std::memcpy(row.data(), in.Row(y), row.size());
        const std::uint8_t* w = plane ? weights.Row(y) : nullptr;
        std::uint8_t* o = out.Row(y);
        const std::uint8_t* p = row.data();
        for (int x = 0; x < width; ++x, p += 3, o += 3) rule(p[0], p[1], p[2], w ? w[x] : 0, o);
    }
}

}  // namespace canvora::engine1
