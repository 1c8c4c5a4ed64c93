// The painters' own colour steps: the canvas recoloured in place through the
// module's colour map by a HueShiftColorMapper weighted by the focus plane,
// each painter turning on its own extras (a table per painter, ColourRecipe):
// a hue shift by focus, dull pixels forced to black or white, a ground colour
// mixed in by focus (the profile's, the picture border's or the material's
// paper), or the map's own colours reshaped in saturation and lightness.
// A module without its colour map keeps the canvas and goes on.
#pragma once

#include <array>
#include <functional>

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"
#include "engine1/expert_base1.h"

class Image;

namespace canvora::painters1 {

// What a profile painter's section "Color" holds (each painter reads its own rows).
struct ColourKeys {
    double offLight = 0, offCroma = 0;
    int red = 0, green = 0, blue = 0;
    int groundCroma = 0, groundLight = 0;
    engine::CurveTable hueShift, ground, blend, croma;
};

struct ColourRecipe {
    // OffLight and OffCroma: the profile's, -2 / 0 / 2 over the Color slider, or -2 each.
    enum class Offsets { Profile, BySlider, Fixed };
    // The ground colour mixed in by focus: none, the profile's "R", "G", "B"
    // with its curve "Ground", the border's mean at the profile's
    // GroundCroma and GroundLight, or the material's paper (white without one).
    enum class Ground { None, ProfileColour, Border, Paper };

    Offsets offsets = Offsets::BySlider;
    const engine::RecordKeys<ColourKeys>* keys = nullptr;       // read at the Color slider
    const engine::RecordKeys<ColourKeys>* touchKeys = nullptr;  // read at the Touch slider
    bool hueShift = false;  // the profile's curve "HueShift"
    // Dull pixels of focus up to weightHigh become black below the threshold, white from it.
    bool limits = false;
    std::array<double, 3> chromaLimit{};  // anchors over the Color slider
    int threshold = 128;
    std::array<double, 3> weightHigh{};  // anchors over the Color slider
    Ground ground = Ground::None;
    std::array<double, 4> groundCurve{};  // a built-in "Ground Color" record (Paper)
    bool lightCroma = false;  // the built-in "Croma correction" and "Light correction" records
    bool blend = false;       // hands the profile's "Blend" to the mapper (HueShiftColorMapper ignores it)
    bool goesOnWhenCancelled = false;
};

// The colour step of recipe r (target T). secondHalf, when given, runs after
// the mapping's report as a second part (also when the map is missing).
// 1 to go on, 0 when cancelled; raises -1 without memory.
int ColourStep(engine1::ExpertBase1& painter, int target, const ColourRecipe& r,
               const std::function<int()>& secondHalf = {});

// The chroma limit and the weight high limit of recipe r at the Color slider.
struct ColourLimits {
    int chromaLimit, weightHigh;
};
ColourLimits LimitsAt(const ColourRecipe& r, int color);

// The mean of the picture's border: four bands five pixels deep, the corners
// counted twice. Blue, green, red.
std::array<int, 3> BorderMean(const Image& picture);
// BorderMean given saturation s and lightness l (HLS, 0..255).
// Blue, green, red.
std::array<int, 3> BorderGround(const Image& picture, int saturation, int lightness);

// Every pixel's hue (0..251), chroma and mid lightness remapped through
// the tables that are given (each 256 bytes or null), in place.
void ApplyColorTables(Image* picture, const std::uint8_t* light, const std::uint8_t* chroma, const std::uint8_t* hue);

// The recipes of the seven painters with a colour step of their own, and
// the profile tables they read.
extern const engine::RecordKeys<ColourKeys> kSimmoColourKeys, kHarlixColourKeys, kZolanColourKeys,
    kZolanGroundKeys;
extern const ColourRecipe kSimmoColour, kHarlixColour, kZolanColour, kWyrestColour, kCorvicColour, kKelvoColour,
    kNuvarColour;

}  // namespace canvora::painters1
