// The Color phase: configures the run's colour corrector from the profile's
// section "Color" and the painter's colour map and, when asked, corrects the
// front canvas in place. Configured only, it leaves the canvas and the
// percent alone: the region mask then recolours through its tables.
#include "engine2/color/color_corrector.h"
#include "engine2/expert_base.h"
#include "engine2/filters/painter_filters.h"
#include "engine2/phases/color_keys.h"
#include "engine2/progress_span.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

int ExpertBase::Color(int target, int apply) {
    context.SetTag("Color");
    if (!colorCorrector) support::RaiseFailure(support::kUnknownFailure);  // only Setup makes one
    ColorCorrector& corrector = *colorCorrector;
    const ColorKeys k = Read(kColorKeys, context.Color);
    // The ground's curves follow the Touch slider when GroundControl asks.
    const GroundCurveKeys ground = Read(kGroundCurveKeys, k.groundControl ? context.Touch : context.Color);
    int groundRed = k.groundRed, groundGreen = k.groundGreen, groundBlue = k.groundBlue;
    if (k.groundMode == 2 && context.materialData) {
        groundRed = context.materialData->red;
        groundGreen = context.materialData->green;
        groundBlue = context.materialData->blue;
    }

    // The corrector copies every table.
    corrector.LoadMap(&CanvoraFindResource, "ColorMap");
    if (k.shiftHue) corrector.SetShiftHue(k.hueShift.table);
    if (k.afterCorrect) corrector.SetLightCroma(k.croma.table, k.light.table);
    if (k.lowColorMode) corrector.SetLowColorMode(k.lowColorMode, 50, 256);
    if (k.focusCorrect)
        corrector.SetFocusTables(k.lightHigh.table, k.cromaHigh.table, k.lightLow.table, k.cromaLow.table,
                                 k.highLow.table);
    if (k.blackWhiteChroma)
        corrector.SetBlackWhite(k.blackWhiteChroma, k.blackWhiteLightness, k.blackWhiteFocusLow, k.blackWhiteFocusHigh);
    if (k.groundMode == 3)
        corrector.SetGroundFromHue(k.groundChroma, k.groundLightness, ground.byFocus.table, ground.byDistance.table);
    else if (k.groundMode)
        corrector.SetGround(groundRed, groundGreen, groundBlue, ground.byFocus.table, ground.byDistance.table);
    corrector.Build(k.histLight, k.histCroma);

    if (!apply) return 1;

    ProgressSpan progress(*this, target, 1);
    const int corrected = corrector.Apply();
    if (corrected < 0) support::RaiseFailure(corrected);
    if (!corrected || !progress.Advance()) return 0;
    const int gradate = Read(kGradateKeys, context.Touch).gradateHue;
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
