// Edge profiles: how a layer's surface rises from its outline inward. The
// distance from the outline (0 at the centre line, 255 at the band's edge)
// indexes a height and the slope and normal length the lighting reads.
// Profiles 2 to 6 are built in, 1 is the layer block's own curve, and 0
// keeps the tables of the last record that chose one.
#pragma once

#include <array>

#include "act/format/act_records.h"

namespace canvora::act {

struct ProfileTables {
    std::array<double, 256> height{};
    std::array<double, 256> slope{};   // height[i] - height[i - 1]; 0 at 0
    std::array<double, 256> normal{};  // sqrt(slope^2 + 1); 1 at 0

    // Slope and normal from the heights.
    void DeriveSlopes();
    // An interior-only paint rises inward from the outline: its slopes
    // change sign (the normals stay).
    void ReverseSlopes();
    double HighestHeight() const;
};

// The built-in profiles, computed once: 2 linear, 3 round, 4 hollow,
// 5 shoulder and 6 ramp (cubic splines through four points).
const ProfileTables& BuiltInProfile(int profile);

// The tables one rendering reads, changed by each record's layer block.
class EdgeProfile {
public:
    // The tables of a new rendering: all zero.
    void Reset() { tables_ = ProfileTables{}; }
    // Profile 1 evaluates the block's curve, 2..6 copy a built-in one, and
    // 0 (or a number the reader would refuse) keeps the tables as they are.
    void Select(const ActLayer& layer, int paintMode);
    const ProfileTables& Tables() const { return tables_; }

private:
    ProfileTables tables_;
};

}  // namespace canvora::act
