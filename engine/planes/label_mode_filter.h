// The mode filter of label planes: a pixel takes the label of an agreeing
// pair among its eight neighbours (the pair rules of pair_rules.h), so
// one-pixel lines and specks between two agreeing neighbours vanish while
// straight borders between large regions stay. The pixel's own label takes
// no part in the rules.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/palette/pair_rules.h"
#include "engine/planes/image_plane.h"
#include "engine/planes/row_sweep.h"

namespace canvora::engine {

// True when the ten bytes from p all hold c.
inline bool UniformTen(const std::uint8_t* p, std::uint8_t c) {
    std::uint64_t eight;
    std::uint16_t two;
    std::memcpy(&eight, p, 8);
    std::memcpy(&two, p + 8, 2);
    return eight == c * 0x0101010101010101ull && two == c * 0x0101u;
}

// passes sweeps over an 8-bit plane, row by row in storage order; every
// pixel whose eight neighbours are not all its own label becomes
// rule(x, y, neighbours), read as the pass found them, the edge rows and
// columns repeated outward. stop() is asked after each row and ends the
// passes (false returned).
template <class Rule, class Stop>
bool LabelRulePasses(const ImagePlane& plane, int passes, Rule rule, Stop stop) {
    return SweepWithRowCopies(plane, passes, [&](std::uint8_t* row, const std::uint8_t* u, const std::uint8_t* m,
                                                 const std::uint8_t* d, int y) {
        for (int x = 0; x < plane.width; ++x) {
            const std::uint8_t c = m[x];
            // Inside a region every rule gives the pixel's own label: most of
            // a plane, passed eight pixels at a time where three rows agree.
            if (x + 8 <= plane.width && UniformTen(u + x - 1, c) && UniformTen(m + x - 1, c) &&
                UniformTen(d + x - 1, c)) {
                x += 7;
                continue;
            }
            if (m[x - 1] == c && m[x + 1] == c && u[x - 1] == c && u[x] == c && u[x + 1] == c && d[x - 1] == c &&
                d[x] == c && d[x + 1] == c)
                continue;
            const PairNeighbours n{c, m[x - 1], m[x + 1], u[x], d[x], u[x - 1], u[x + 1], d[x - 1], d[x + 1]};
            row[x] = static_cast<std::uint8_t>(rule(x, y, n));
        }
        return !stop();
    });
}

// The mode filter itself; keep(x, y) true leaves that pixel alone.
template <class Keep>
void LabelModePasses(const ImagePlane& plane, int passes, Keep keep) {
    LabelRulePasses(
        plane, passes,
        [&](int x, int y, const PairNeighbours& n) { return keep(x, y) ? n.c : ChooseByPairRules(n); },
        [] { return false; });
}

inline void LabelModePasses(const ImagePlane& plane, int passes) {
    LabelModePasses(plane, passes, [](int, int) { return false; });
}

}  // namespace canvora::engine
