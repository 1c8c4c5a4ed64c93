/*
 * Numbers the merged palettes of several focus levels in one run of labels, taking each level's
 * merge map from the quantizer and giving repeated colours in it the label they already have.
 */
#include "engine1/quantizer/level_labels.h"

#include "engine1/quantizer/low_quantizer.h"

namespace canvora::engine1 {

bool LevelLabels::Number(LowQuantizer& quantizer, int levels, const int colors[], int minDistance) {
    count_ = 0;
    if (levels < 1 || levels > kMaxLevels || !colors) return false;
    const int entries = quantizer.Count();
    for (int k = 0; k < levels; ++k) {
        quantizer.MergeColors(colors[k], minDistance, nullptr);
        // The next MergeColors refills this map, so the level's labels are finished before k moves
        // on.
        const std::uint8_t* merged = quantizer.MergeMap();
        auto& labels = labels_[static_cast<std::size_t>(k)];
        for (int i = 0; i < entries; ++i) {
            // With merged entries 0, 0, 2, 0 and count_ at 64, the labels become 64, 64, 65, 64.
            int earlier = -1;
            for (int j = 0; j < i && earlier < 0; ++j)
                if (merged[j] == merged[i]) earlier = j;
            if (earlier >= 0) {
                labels[static_cast<std::size_t>(i)] = labels[static_cast<std::size_t>(earlier)];
                continue;
            }
            // Checked before the label is written, not after the walk: a
            // table of kMaxLabels levels must not be written past.
            if (count_ >= kMaxLabels) return false;
            levels_[static_cast<std::size_t>(count_)] = static_cast<std::uint8_t>(k);
            labels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count_++);
        }
    }
    return true;
}

}  // namespace canvora::engine1
