// The light of a rendering: its direction from azimuth and tilt, the shade a
// lit surface gets from its edge profile, and how far a raised layer casts
// its shadow. Angles are in units of 0.02454296875 radian (pi/128).
#pragma once

#include <cstdint>

#include "act/render/compose/edge_profile.h"

namespace canvora::act {

struct LightSettings {
    int azimuth = 32, tilt = 32, intensity = 128, bevel = 2, lightScale = 256;
};

class LightModel {
public:
    // The light for a target of this size (shadows grow with its diagonal).
    LightModel(const LightSettings& settings, int width, int height);

    // The shade added to a surface lit straight on: a layer without an edge
    // profile and a profiled one away from its edges. gloss is the share of
    // the highlight (0..255).
    int FlatShade(int gloss) const;
    // The shade of a pixel at profile index f (1..255) whose edge-distance
    // sums are distance (x 100) and the offsets to the nearest centre-line
    // points (x 100, rows top-down); 0 where they give no normal.
    int EdgeShade(const ProfileTables& tables, int f, std::int64_t distance, std::int64_t offsetX, std::int64_t offsetY,
                  int gloss) const;
    // Where the shadow of a point at height u (256 a layer step) ends,
    // relative to the point: x, and y in stored rows. Held to a range that
    // keeps the walk's ints whole (only hostile light gets near it).
    int ShadowOffsetX(std::int64_t u) const { return Offset(shadowX_, u); }
    int ShadowOffsetY(std::int64_t u) const { return Offset(shadowY_, u); }

    double X() const { return lx_; }
    double Y() const { return ly_; }
    double Z() const { return lz_; }
    double ShadowX() const { return shadowX_; }
    double ShadowY() const { return shadowY_; }
    double ShadowLength() const { return shadowLength_; }

private:
    static int Offset(double perStep, std::int64_t u);
    // (trunc(lit) - 128) x intensity / 128, held to the int range.
    int Scaled(double lit) const;

    double lx_ = 0, ly_ = 0, lz_ = 1;
    double cosTilt_ = 1, cosTiltCubed_ = 1;
    double shadowX_ = 0, shadowY_ = 0, shadowLength_ = 0;
    int intensity_ = 128;
};

}  // namespace canvora::act
