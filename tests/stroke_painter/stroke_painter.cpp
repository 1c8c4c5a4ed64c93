// A brush painter without brush passes: its picture is the region fill the
// brush passes would paint over, shaded as a relief, with the material on
// its background region.
#include "engine/frame/painter_module.h"
#include "engine2/step_program.h"
#include "engine2/strokes/stroke_expert.h"

namespace {

using canvora::engine2::CanvasAfter;
using canvora::engine2::kKeepTag;

class StrokePainterExpert
    : public canvora::engine2::StepProgram<StrokePainterExpert, canvora::engine2::StrokeExpert> {
public:
    explicit StrokePainterExpert(const std::string& folder) : StepProgram(folder, "StrokePainter") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 30, &StrokePainterExpert::Abstract},
            {kKeepTag, 55, &StrokePainterExpert::Mask},
            {kKeepTag, 75, &StrokePainterExpert::PrepareCanvas, CanvasAfter::Flip},
            {kKeepTag, 90, &StrokePainterExpert::Shading},
            {kKeepTag, 100, &StrokePainterExpert::MaterialMasked},
        };
        return steps;
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(StrokePainterExpert)
