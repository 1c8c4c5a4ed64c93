// The labels of the region steps: the palette merged to fewer colours once
// per focus level, and every (level, merged colour) pair numbered from 0
// across the levels. Pixels are then relabelled by their focus level and
// palette index, so a label names one flat colour within one band of focus.
#pragma once

#include <array>
#include <cstdint>

#include "engine1/quantizer/low_color.h"

namespace canvora::engine1 {

class LowQuantizer;

class LevelLabels {
public:
    static constexpr int kMaxLevels = 8;
    // Labels use 7 bits: the fill marks visited pixels in bit 7.
    static constexpr int kMaxLabels = 126;

    // For each level k below levels, the quantizer's palette merged to at
    // most colors[k] colours at least minDistance apart; walking the palette
    // in order, an entry whose merged colour no earlier entry of this level
    // had gets the next label. false, with the labels numbered so far, when
    // levels is outside 1..8 or a label beyond kMaxLabels would be needed:
    // the count is checked as each label is numbered.
    bool Number(LowQuantizer& quantizer, int levels, const int colors[], int minDistance);

    int Count() const { return count_; }
    int Label(int level, int paletteIndex) const {
        return labels_[static_cast<std::size_t>(level)][static_cast<std::size_t>(paletteIndex)];
    }
    int LevelOf(int label) const { return levels_[static_cast<std::size_t>(label)]; }

private:
    int count_ = 0;
    std::array<std::array<std::uint8_t, kMaxLowColors>, kMaxLevels> labels_{};
    std::array<std::uint8_t, kMaxLabels> levels_{};
};

}  // namespace canvora::engine1
