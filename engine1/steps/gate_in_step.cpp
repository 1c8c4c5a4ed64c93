// The default GateIn step: the canvas conditioned for painting. Noise is
// smoothed away, the picture evened out with its edges kept (canvas to work
// image), then sharpened back onto the canvas.
#include <cstdint>

#include "engine1/expert_base1.h"
#include "engine1/filters/gate_filter.h"
#include "support/debug_message.h"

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
    // A refused pass would leave the canvas unconditioned, or the picture on
    // the work image only: the run ends rather than paint on.
    const auto refused = [this] {
        support::DebugMessage("%s: GateIn could not condition the canvas", PainterName().c_str());
        return 0;
    };
    if (!filter.EdgeSmooth(true)) return refused();
    if (!progress.Advance()) return 0;
    if (!filter.Sharpen(kSharpenStrength, false)) return refused();
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::engine1
