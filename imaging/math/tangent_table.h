// Directions in 256ths of a turn without atan2: a 32-entry table of tangents
// searched for the ratio of the smaller to the larger offset.
#pragma once

namespace canvora::imaging {

class TangentTable {
public:
    static constexpr int kEntries = 32;

    // Entry i = trunc(tan((i + 1) * 0.02454296875) * 10000): the tangents of
    // 1/256 to 32/256 of a turn, scaled by 10000.
    TangentTable();

    int operator[](int i) const { return entries_[i]; }

    // Direction of (dx, dy) in 256ths of a turn: 0 along +x, 64 along +y,
    // 128 along -x, 192 along -y; 0 for (0, 0).
    int VectorAngle(int dx, int dy) const;

private:
    int entries_[kEntries];
};

}  // namespace canvora::imaging
