// Section "Color": what the colour phase reads to configure the corrector
// (Color slider), the ground's curves (the Touch slider when GroundControl
// is 1, else the Color slider) and the hue gradation (Touch slider).
#pragma once

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"

namespace canvora::engine2 {

// Filled through the member pointers in kRows, so the order of fields need not follow the order of
// rows, but a new setting needs both a field and a row. The fields have no initialisers: a bare
// local holds indeterminate numbers until it is filled.
struct ColorKeys {
    double histLight, histCroma;  // added to the map's lightness and chroma shift
    int lowColorMode;             // hue of greyish pixels (0: the map's default)
    int focusCorrect;             // 1: lightness and chroma by focus
    int afterCorrect;             // 1: the map's colours through Light and Croma
    int shiftHue;                 // 1: hue shifted by focus
    // The ground settings below hang on this mode: the fixed colour and the ground curves are tied
    // to any mode but 0, chroma and lightness to mode 3 alone.
    int groundMode;               // 0 none, 1 fixed, 2 the material's paper, 3 from the hue
    // Decides the slider for GroundCurveKeys, so this record has to be read before that one.
    int groundControl;            // 1: the ground's curves on the Touch slider
    int groundRed, groundGreen, groundBlue;
    int groundChroma, groundLightness;
    // Described by their rows as one test: with a chroma limit of 20 and a lightness limit of 128,
    // a colour of chroma 12 turns white at lightness 140 and black at 100, within the focus
    // window. A chroma limit of 0 leaves no colour below it.
    int blackWhiteChroma, blackWhiteLightness, blackWhiteFocusLow, blackWhiteFocusHigh;
    engine::CurveTable light, croma;                               // AfterCorrect
    // Two pairs of curves, one for in focus and one for out of focus, with highLow giving the
    // share of the first pair at each focus.
    engine::CurveTable lightHigh, cromaHigh, lightLow, cromaLow, highLow;  // FocusCorrect
    engine::CurveTable hueShift;                                   // ShiftHue
};

// Kept apart from ColorKeys because a read takes one slider for the whole record, and these curves
// may follow a different slider from the rest.
struct GroundCurveKeys {
    engine::CurveTable byFocus, byDistance;
};

// A record of its own for the same reason: its single key follows the Touch slider whatever
// GroundControl says.
struct GradateKeys {
    int gradateHue;  // hue gradation rounds (0: none)
};

namespace color_rows {
using enum engine::KeyKind;
using enum engine::KeyNeed;
using engine::Into;
using R = ColorKeys;

// A row that ends in a key name depends on that key. ShiftHue stands here twice on purpose: the
// Whole row fills the switch shiftHue, the Curve row fills hueShift and depends on that switch.
// Renaming a key that others depend on means changing their last column too.
inline constexpr engine::ProfileKey kRows[] = {
    {"HistLight", Real, -8, 8, 0, Into<&R::histLight>, "added to the map's lightness shift"},
    {"HistCroma", Real, -8, 8, 0, Into<&R::histCroma>, "added to the map's chroma shift"},
    {"LowColMode", Whole, 0, 5, 0, Into<&R::lowColorMode>, "hue of greyish pixels (0: the map's default)"},
    {"FocusCorrect", Whole, 0, 1, 0, Into<&R::focusCorrect>, "1: lightness and chroma by focus"},
    {"AfterCorrect", Whole, 0, 1, 0, Into<&R::afterCorrect>, "1: the map's colours through Light and Croma"},
    {"ShiftHue", Whole, 0, 1, 0, Into<&R::shiftHue>, "1: hue shifted by focus"},
    {"GroundMode", Whole, 0, 3, 0, Into<&R::groundMode>, "0 none, 1 fixed ground, 2 the material's, 3 from the hue"},
    {"GroundControl", Whole, 0, 1, 0, Into<&R::groundControl>, "1: ground curves on the Touch slider", WhenSet,
     "GroundMode"},
    {"GroundR", Whole, 0, 255, 0, Into<&R::groundRed>, "fixed ground colour", WhenSet, "GroundMode"},
    {"GroundG", Whole, 0, 255, 0, Into<&R::groundGreen>, "", WhenSet, "GroundMode"},
    {"GroundB", Whole, 0, 255, 0, Into<&R::groundBlue>, "", WhenSet, "GroundMode"},
    {"GroundC", Whole, 0, 255, 0, Into<&R::groundChroma>, "chroma of a ground from the hue", WhenThree, "GroundMode"},
    {"GroundL", Whole, 0, 255, 0, Into<&R::groundLightness>, "lightness of a ground from the hue", WhenThree,
     "GroundMode"},
    {"BlackWhiteCmin", Whole, 0, 255, 0, Into<&R::blackWhiteChroma>, "chroma below which colours turn black or white"},
    {"BlackWhiteThL", Whole, 0, 255, 0, Into<&R::blackWhiteLightness>, "lightness from which they turn white", WhenSet,
     "BlackWhiteCmin"},
    {"BlackWhiteFmin", Whole, 0, 255, 0, Into<&R::blackWhiteFocusLow>, "focus window of the black and white", WhenSet,
     "BlackWhiteCmin"},
    {"BlackWhiteFmax", Whole, 0, 255, 0, Into<&R::blackWhiteFocusHigh>, "", WhenSet, "BlackWhiteCmin"},
    {"Light", Curve, Into<&R::light>, "lightness of the map's colours", WhenSet, "AfterCorrect"},
    {"Croma", Curve, Into<&R::croma>, "saturation of the map's colours", WhenSet, "AfterCorrect"},
    {"LightH", Curve, Into<&R::lightHigh>, "lightness in focus", WhenSet, "FocusCorrect"},
    {"CromaH", Curve, Into<&R::cromaHigh>, "chroma in focus", WhenSet, "FocusCorrect"},
    {"LightL", Curve, Into<&R::lightLow>, "lightness out of focus", WhenSet, "FocusCorrect"},
    {"CromaL", Curve, Into<&R::cromaLow>, "chroma out of focus", WhenSet, "FocusCorrect"},
    {"HiLow", Curve, Into<&R::highLow>, "share of in focus, by focus", WhenSet, "FocusCorrect"},
    {"ShiftHue", Curve, Into<&R::hueShift>, "hue shift by focus, 128 none", WhenSet, "ShiftHue"},
};

// GroundMode, on which both curves depend, has its own row in kRows rather than here; the two
// tables are linked only by the key's name.
inline constexpr engine::ProfileKey kGroundRows[] = {
    {"GroundF", Curve, Into<&GroundCurveKeys::byFocus>, "pull toward the ground, by focus", WhenSet, "GroundMode"},
    {"GroundD", Curve, Into<&GroundCurveKeys::byDistance>, "less pull, by distance from the middle", WhenSet,
     "GroundMode"},
};

inline constexpr engine::ProfileKey kGradateRows[] = {
    {"GradateHue", Whole, 0, 64, 0, Into<&GradateKeys::gradateHue>, "hue gradation rounds (Touch slider; 0: none)"},
};

}  // namespace color_rows

// The three tables share the section "Color" but fill separate records. EnginePhaseReads lists all
// three for the Color phase, so a further table read by that phase belongs in that list as well.
inline constexpr engine::RecordKeys<ColorKeys> kColorKeys{"Color", color_rows::kRows};
inline constexpr engine::RecordKeys<GroundCurveKeys> kGroundCurveKeys{"Color", color_rows::kGroundRows};
inline constexpr engine::RecordKeys<GradateKeys> kGradateKeys{"Color", color_rows::kGradateRows};

}  // namespace canvora::engine2
