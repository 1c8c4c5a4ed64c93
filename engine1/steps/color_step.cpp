// The default Color step: the canvas recoloured in place through the
// module's colour map, its lightness and chroma matched the more the higher
// the Color slider; and the empty default Detail step.
#include "engine1/color/color_mapper.h"
#include "engine1/expert_base1.h"
#include "engine1/profile/interpolate_slider.h"
#include "support/debug_message.h"

namespace canvora::engine1 {

int ExpertBase1::Color(int target) {
    ColorMapper mapper;
    const double offset = InterpolateSlider(-2, 0, 2, context.Color);
    if (!mapper.Init(context.canvas, context.canvas, offset, offset)) return 0;
    if (!mapper.Load(resources, "ColorMap")) {
        // No box: the run just ends, so say which module lacks its map.
        support::DebugMessage("%s: no usable colour map \"ColorMap\", the run stops at Color", PainterName().c_str());
        return 0;
    }
    ProgressSpan progress(*this, target, 1);
    mapper.Run();
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

int ExpertBase1::Detail(int) { return 1; }

}  // namespace canvora::engine1
