// The Color phase: configures the run's colour corrector from the profile's
// section "Color" and the painter's colour map and, when asked, corrects the
// front canvas in place. Configured only, it leaves the canvas and the
// percent alone: the region mask then recolours through its tables.
#include <climits>

#include "engine/curves/curve_table.h"
#include "engine2/color/color_corrector.h"
#include "engine2/expert_base.h"
#include "engine2/filters/painter_filters.h"
#include "engine2/progress_span.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {
namespace {

constexpr const char* kSection = "Color";
constexpr int kLogistic = 3;

}  // namespace

int ExpertBase::Color(int target, int apply) {
    context.SetTag("Color");
    if (!colorCorrector) support::RaiseFailure(support::kUnknownFailure);  // only Setup makes one
    ColorCorrector& corrector = *colorCorrector;
    const int slider = context.Color;
    // Integer keys are truncated; a value past the int range (or not a number) is kept to it.
    auto integer = [&](const char* key, int low = INT_MIN, int high = INT_MAX) {
        return static_cast<int>(GetClamped(slider, kSection, key, low, high));
    };
    auto curve = [&](engine::CurveTable* out, const char* key, int at) {
        GetCurve(out, kSection, key, at, kLogistic);
        return out->table;
    };

    const double histLight = GetValue(slider, kSection, "HistLight");
    const double histCroma = GetValue(slider, kSection, "HistCroma");
    const int lowColorMode = integer("LowColMode");
    const int focusCorrect = integer("FocusCorrect");
    const int afterCorrect = integer("AfterCorrect");
    const int shiftHue = integer("ShiftHue");
    const int groundControl = integer("GroundControl");
    const int groundMode = integer("GroundMode");
    int groundRed = integer("GroundR", 0, 255);
    int groundGreen = integer("GroundG", 0, 255);
    int groundBlue = integer("GroundB", 0, 255);
    const int groundChroma = integer("GroundC", 0, 255);
    const int groundLightness = integer("GroundL", 0, 255);
    const int blackWhiteChroma = integer("BlackWhiteCmin");
    const int blackWhiteThreshold = integer("BlackWhiteThL");
    const int blackWhiteFocusLow = integer("BlackWhiteFmin");
    const int blackWhiteFocusHigh = integer("BlackWhiteFmax");

    // The corrector copies every table, so these may end with the phase.
    engine::CurveTable table;
    ColorCorrector::Curve light{}, croma{}, lightH{}, cromaH{}, lightL{}, cromaL{}, hiLow{}, shift{}, groundF{},
        groundD{};
    if (afterCorrect) {
        light = curve(&table, "Light", slider);
        croma = curve(&table, "Croma", slider);
    }
    if (focusCorrect) {
        lightH = curve(&table, "LightH", slider);
        cromaH = curve(&table, "CromaH", slider);
        lightL = curve(&table, "LightL", slider);
        cromaL = curve(&table, "CromaL", slider);
        hiLow = curve(&table, "HiLow", slider);
    }
    if (shiftHue) shift = curve(&table, "ShiftHue", slider);
    if (groundMode) {
        if (groundMode == 2 && context.materialData) {
            groundRed = context.materialData->red;
            groundGreen = context.materialData->green;
            groundBlue = context.materialData->blue;
        }
        const int groundSlider = groundControl ? context.Touch : slider;
        groundF = curve(&table, "GroundF", groundSlider);
        groundD = curve(&table, "GroundD", groundSlider);
    }

    corrector.LoadMap(&CanvoraFindResource, "ColorMap");
    if (shiftHue) corrector.SetShiftHue(shift);
    if (afterCorrect) corrector.SetLightCroma(croma, light);
    if (lowColorMode) corrector.SetLowColorMode(lowColorMode, 50, 256);
    if (focusCorrect) corrector.SetFocusTables(lightH, cromaH, lightL, cromaL, hiLow);
    if (blackWhiteChroma)
        corrector.SetBlackWhite(blackWhiteChroma, blackWhiteThreshold, blackWhiteFocusLow, blackWhiteFocusHigh);
    if (groundMode == 3)
        corrector.SetGroundFromHue(groundChroma, groundLightness, groundF, groundD);
    else if (groundMode)
        corrector.SetGround(groundRed, groundGreen, groundBlue, groundF, groundD);
    corrector.Build(histLight, histCroma);

    if (!apply) return 1;

    ProgressSpan progress(*this, target, 1);
    const int corrected = corrector.Apply();
    if (corrected < 0) support::RaiseFailure(corrected);
    if (!corrected || !progress.Advance()) return 0;
    const int gradate = static_cast<int>(GetClamped(context.Touch, kSection, "GradateHue", INT_MIN, INT_MAX));
    if (gradate) {
        // The front canvas is the run's own 24-bit picture: a refusal is an engine fault.
        if (!IMAGE_GradateHue(context.Front(), context.Front(), gradate))
            support::RaiseFailure(support::kUnknownFailure);
        if (!Progress()) return 0;
    }
    progress.Finish();
    return 1;
}

}  // namespace canvora::engine2
