// act's two colour distances besides the engine's.
//
// HueWeightedDistance: the sum of the channel differences, counted up to
// twice as much between colours far from blue on the hue circle as between
// blues (the eye tells blues apart least).
//
// MagentaWeightedDistance: the engine's perceptual distance (ColorDistance)
// with act's hue weights, which rise from blue to magenta and count magentas
// like reds, where the engine's count the whole range from green to magenta
// least.
#pragma once

#include "engine/color/color_distance.h"

namespace canvora::act {

// (max(w1, w2) + 126) x (|R1 - R2| + |G1 - G2| + |B1 - B2|) / 756, with w a
// colour's hue distance from blue (0..126), 0 for a colour whose channels lie
// within 10 of each other. Channels outside 0..255 are clamped.
int HueWeightedDistance(int r1, int g1, int b1, int r2, int g2, int b2);

class MagentaWeightedDistance : public engine::ColorDistance {
public:
    // The engine's transfer curve and hue weights, those from blue (168) on
    // replaced: rising to 200 at magenta (210) and staying there.
    void Build();
    // As ColorDistance's, built with these weights on first use.
    int Distance(int r1, int g1, int b1, int r2, int g2, int b2);
    engine::PreparedColor Prepare(int r, int g, int b);
};

}  // namespace canvora::act
