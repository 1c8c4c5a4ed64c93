// The default GateIn step: the canvas conditioned for painting. Noise is
// smoothed away, the picture evened out with its edges kept (canvas to work
// image), then sharpened back onto the canvas.
#include <cstdint>

#include "engine1/expert_base1.h"
#include "engine1/filters/gate_filter.h"

namespace canvora::engine1 {

namespace {
constexpr std::uint32_t kNoiseThreshold = 8000;
constexpr int kSharpenStrength = 7;
}  // namespace

int ExpertBase1::GateIn(int target) {
    GateFilter filter(context.canvas, context.work);
    ProgressSpan progress(*this, target, 3);
    filter.Denoise(kNoiseThreshold);
    if (!progress.Advance()) return 0;
    filter.EdgeSmooth(true);
    if (!progress.Advance()) return 0;
    filter.Sharpen(kSharpenStrength, false);
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::engine1
