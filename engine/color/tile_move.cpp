/*
 * Moves a colour's lightness and chroma in HCM or HCL and converts it back to channels. The
 * overloads that take channels convert them first and then join the path of those that take a
 * converted colour, so both apply the same limits.
 */
#include "engine/color/tile_move.h"

#include "engine/color/color_models.h"

namespace canvora::engine {
namespace {

int Level(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, 255)); }

// The move of a colour already in a model, and back by its conversion.
template <auto ToRgb>
void MoveConverted(imaging::ColorHcl c, TileMove move, int& red, int& green, int& blue) {
    // The sum is taken in 64 bits, so a large move can't overflow before it is limited.
    c.lightness = Level(std::int64_t{c.lightness} + move.light);
    c.chroma = Level(std::int64_t{c.chroma} + move.chroma);
    // The record is a copy, so the caller can move one converted colour many times. HcmToRgb's
    // result is dropped: a chroma too large for the new lightness is simply cut.
    ToRgb(&c);
    red = Level(c.red);
    green = Level(c.green);
    blue = Level(c.blue);
}

// The move in a model given by its two conversions.
template <void (*ToModel)(imaging::ColorHcl*), auto ToRgb>
void MoveIn(int& red, int& green, int& blue, TileMove move) {
    imaging::ColorHcl c{red, green, blue, 0, 0, 0};
    ToModel(&c);
    MoveConverted<ToRgb>(c, move, red, green, blue);
}

}  // namespace

void MoveHcm(int& red, int& green, int& blue, TileMove move) { MoveIn<RgbToHcm, HcmToRgb>(red, green, blue, move); }

void MoveHcm(const imaging::ColorHcl& hcm, TileMove move, int& red, int& green, int& blue) {
    MoveConverted<HcmToRgb>(hcm, move, red, green, blue);
}

void MoveHcl(int& red, int& green, int& blue, TileMove move) {
    MoveIn<imaging::RgbToHcl, imaging::HclToRgb>(red, green, blue, move);
}

void MoveHcl(const imaging::ColorHcl& hcl, TileMove move, int& red, int& green, int& blue) {
    MoveConverted<imaging::HclToRgb>(hcl, move, red, green, blue);
}

}  // namespace canvora::engine
