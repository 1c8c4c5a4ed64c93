// The default Low step: the canvas reduced to 64 low colours, the label plane
// written and cleaned, and the palette copied into the context for the steps
// after it.
#include <algorithm>

#include "engine1/expert_base1.h"
#include "engine1/quantizer/low_quantizer.h"

namespace canvora::engine1 {

namespace {
constexpr int kLowColors = 64;
constexpr int kModeFilterPasses = 4;
}  // namespace

int ExpertBase1::Low(int target) {
    LowQuantizer quantizer(context.canvas, context.labelPlane);
    if (!quantizer.Valid()) return 0;
    ProgressSpan progress(*this, target, 2);
    // Raises weak chroma, so that faint hues still separate.
    quantizer.SetCurve(0.02, 0, 0, 1.0);
    if (!quantizer.Quantize(kLowColors, 0) || !quantizer.MapPixels()) return 0;
    context.paletteCount = std::clamp(quantizer.Count(), 0, kMaxLowColors);
    std::copy_n(quantizer.Palette(), context.paletteCount, context.palette);
    if (!progress.Advance()) return 0;
    if (!quantizer.ModeFilter(kModeFilterPasses)) return 0;
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::engine1
