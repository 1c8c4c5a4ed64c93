// The brush passes of both engines bend a stroke's lines sideways by a wave
// table and test its lightness against a window through a 4 x 4 dither.
//
// For a brush of L lines the table has 7L entries: one sine continued over
// three stretches of 4L, 2L and L entries, the angle advancing frequency x
// 6.28 over each stretch (so the later stretches wave faster), the amplitude
// A, A/2 and A/4 in the stretches. A tapered wave instead falls within each
// stretch towards the next one's amplitude (A to A/2, A/2 to A/4, A/4 to
// A/8). Each entry keeps trunc(value) as a whole-pixel offset and the
// fraction value - floor(value) in 1/256. A stroke reads L entries from a
// start in 0..6L - 1.
#pragma once

#include <cstdint>
#include <vector>

namespace canvora::engine {

enum class WaveShape { kStepped, kTapered };

// Fills offsets and fractions with 7 x lines entries (none for lines <= 0);
// an amplitude or frequency that is not a number counts as 0.
void BuildStrokeWave(int lines, double amplitude, double frequency, WaveShape shape, std::vector<int>& offsets,
                     std::vector<std::uint8_t>& fractions);

// Added to a stroke's R + G + B before its lightness window is tested, by
// (grid row & 3, grid column & 3).
inline constexpr int kStrokeDither[4][4] = {
    {-382, 26, -280, 128},
    {230, -178, 332, -76},
    {-230, 178, -332, 76},
    {382, -26, 280, -128},
};

}  // namespace canvora::engine
