/*
 * Gives turns as sine and cosine in thousandths, from a table of 32 directions filled on first
 * use, with the quarter turns of TurnOf8 written out as exact constants.
 */
#include "engine/raster/tile_turn.h"

#include <array>
#include <cmath>

namespace canvora::engine {
namespace {

struct TurnTable {
    std::array<TileTurn, 32> turns{};
    TurnTable() {
        for (std::size_t k = 0; k < turns.size(); ++k) {
            const double a = static_cast<double>(k) * 6.28 / 32;
            turns[k] = {static_cast<int>(1000 * std::sin(a)), static_cast<int>(1000 * std::cos(a))};
        }
    }
};

const TurnTable& Turns() {
    static const TurnTable table;
    return table;
}

}  // namespace

// The unsigned cast lets negative k wrap: -1 becomes 4294967295, which is 31 modulo 32.
TileTurn TurnOf32(int k) { return Turns().turns[static_cast<unsigned>(k) % 32]; }

TileTurn TurnOf8(int j) {
    const int step = static_cast<int>(static_cast<unsigned>(j) % 8);
    switch (step) {
        case 0: return {0, 1000};
        case 2: return {1000, 0};
        case 4: return {0, -1000};
        case 6: return {-1000, 0};
        default: return TurnOf32(4 * step);
    }
}

}  // namespace canvora::engine
