// AngleTable: cosines and sines of the 256 directions of a turn, with the
// tangent table's direction finder, so the shading turns angles into offsets
// without trigonometry per pixel.
#pragma once

#include <array>

#include "imaging/math/tangent_table.h"

namespace canvora::act {

class AngleTable {
public:
    static constexpr double kStep = 0.02454296875;  // one 256th of a turn, in radians

    AngleTable();

    // trunc(length x cos) and trunc(length x sin) of direction j (taken
    // modulo 256, so any int names a direction).
    int Cos(int j, int length) const;
    int Sin(int j, int length) const;
    // Direction of (dx, dy) in 256ths of a turn (TangentTable::VectorAngle).
    int VectorAngle(int dx, int dy) const { return tangents.VectorAngle(dx, dy); }

private:
    std::array<double, 256> cosines;
    std::array<double, 256> sines;
    imaging::TangentTable tangents;
};

}  // namespace canvora::act
