/*
 * Fills both tables once at construction, so a lookup costs one multiplication and a truncation
 * toward zero.
 */
#include "act/toolkit/angle_table.h"

#include <cmath>
#include <cstdint>

namespace canvora::act {

AngleTable::AngleTable() {
    for (int j = 0; j < 256; ++j) {
        cosines[j] = std::cos(j * kStep);
        sines[j] = std::sin(j * kStep);
    }
}

// The cast wraps j: -1 reads entry 255, 256 reads entry 0.
int AngleTable::Cos(int j, int length) const { return static_cast<int>(length * cosines[static_cast<std::uint8_t>(j)]); }

int AngleTable::Sin(int j, int length) const { return static_cast<int>(length * sines[static_cast<std::uint8_t>(j)]); }

}  // namespace canvora::act
