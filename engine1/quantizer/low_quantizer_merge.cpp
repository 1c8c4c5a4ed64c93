// What the region steps do with a finished palette: merging it to fewer
// colours that lie far apart, and cleaning the label plane.
#include <algorithm>
#include <cstdint>

#include "engine/planes/image_plane.h"
#include "engine/planes/label_mode_filter.h"
#include "engine1/quantizer/low_quantizer.h"
#include "imaging/image.h"

namespace canvora::engine1 {

// Picks greedily, then maps. palette_ itself stays unchanged, so calls with other limits don't
// affect each other, but each call replaces the merge map and count. The totals should come from
// MapPixels or the given palette: if all are 0, entry 0 alone is chosen.
int LowQuantizer::MergeColors(int n, int minDistance, const std::uint8_t* channels) {
    const int wanted = std::min(std::max(n, 2), count_);
    // A working copy: colours through the channel table, and a total of 0
    // marking an entry as chosen.
    std::array<LowColor, kMaxLowColors> copy = palette_;
    if (channels)
        for (int i = 0; i < count_; ++i) {
            LowColor& e = copy[static_cast<std::size_t>(i)];
            e.red = channels[e.red];
            e.green = channels[e.green];
            e.blue = channels[e.blue];
        }
    auto distance = [&](int a, int b) {
        const LowColor& p = copy[static_cast<std::size_t>(a)];
        const LowColor& q = copy[static_cast<std::size_t>(b)];
        const std::int64_t dr = p.red - q.red, dg = p.green - q.green, db = p.blue - q.blue;
        return dr * dr + dg * dg + db * db;
    };

    std::array<int, kMaxLowColors> chosen{};
    int chosenCount = 0;
    if (count_ > 0) {
        int first = 0;
        // Equal totals keep the lower index.
        for (int i = 1; i < count_; ++i)
            if (copy[static_cast<std::size_t>(i)].total > copy[static_cast<std::size_t>(first)].total) first = i;
        chosen[static_cast<std::size_t>(chosenCount++)] = first;
        copy[static_cast<std::size_t>(first)].total = 0;
    }
    // Compared squared, in 64 bits, as the square of a large int would overflow. A distance of 0
    // accepts even entries of equal colour, while 1 already merges them.
    const std::int64_t least = std::int64_t{minDistance} * minDistance;
    while (chosenCount < wanted) {
        int farthest = -1;
        std::int64_t farthestDistance = -1;
        for (int i = 0; i < count_; ++i) {
            // Entries without pixels are passed over too; they can't be chosen here, but the map
            // below still covers them.
            if (copy[static_cast<std::size_t>(i)].total == 0) continue;
            std::int64_t nearest = INT64_MAX;
            for (int k = 0; k < chosenCount; ++k) nearest = std::min(nearest, distance(i, chosen[static_cast<std::size_t>(k)]));
            if (nearest > farthestDistance) {
                farthest = i;
                farthestDistance = nearest;
            }
        }
        // Each new choice can only bring the others nearer to a chosen one, so once the farthest
        // is too close no later pick could qualify.
        if (farthest < 0 || farthestDistance < least) break;
        chosen[static_cast<std::size_t>(chosenCount++)] = farthest;
        copy[static_cast<std::size_t>(farthest)].total = 0;
    }

    mergedCount_ = chosenCount;
    mergeMap_.fill(0);
    for (int j = 0; j < count_ && chosenCount > 0; ++j) {
        int best = chosen[0];
        std::int64_t bestDistance = distance(j, best);
        for (int k = 1; k < chosenCount; ++k) {
            const std::int64_t d = distance(j, chosen[static_cast<std::size_t>(k)]);
            if (d < bestDistance) {
                best = chosen[static_cast<std::size_t>(k)];
                bestDistance = d;
            }
        }
        // The map holds palette indices, not positions among the chosen, so its values may exceed
        // mergedCount_. Equal distances go to the entry chosen earlier.
        mergeMap_[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(best);
    }
    return mergedCount_;
}

// Changes the labels only; the entries' counts remain those taken before.
int LowQuantizer::ModeFilter(int passes) {
    if (!valid_) return 0;
    engine::LabelModePasses(engine::PlaneOf(plane_), passes);
    return 1;
}

int LowQuantizer::ModeFilterBelow(int passes, Image* mask, int threshold) {
    if (!valid_ || !mask || !mask->valid || mask->bitsPerPixel != 8 || mask->width != width_ ||
        mask->height != height_)
        return 0;
    const engine::ImagePlane limit = engine::PlaneOf(mask);
    // The condition names the pixels to leave alone, hence the test for at or above the threshold.
    engine::LabelModePasses(engine::PlaneOf(plane_), passes,
                            [&](int x, int y) { return limit.Row(y)[x] >= threshold; });
    return 1;
}

}  // namespace canvora::engine1
