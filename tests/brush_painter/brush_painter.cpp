// A brush painter of the engine's phases only: the picture analysed, formed
// and filtered, cut into regions, the regions laid down flat, then a coarse
// pass of wide strokes inside the regions and a fine pass of tall strokes
// where the subject is, and the material over all.
#include "engine/frame/painter_module.h"
#include "engine2/step_program.h"
#include "engine2/strokes/stroke_expert.h"

namespace {

using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;

class BrushPainterExpert
    : public canvora::engine2::StepProgram<BrushPainterExpert, canvora::engine2::StrokeExpert> {
public:
    explicit BrushPainterExpert(const std::string& folder) : StepProgram(folder, "BrushPainter") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &BrushPainterExpert::Abstract},
            {kKeepTag, 30, &BrushPainterExpert::Form},
            {"Filter", 40, &BrushPainterExpert::Filter},
            {kKeepTag, 50, &BrushPainterExpert::Mask},
            {"Color", 60, &BrushPainterExpert::Color, kApply},
            {kKeepTag, 61, &BrushPainterExpert::PrepareCanvas},
            {kKeepTag, 75, &BrushPainterExpert::Brush, "BRUSH1"},
            {kKeepTag, 90, &BrushPainterExpert::Brush, "BRUSH2"},
            {kKeepTag, 100, &BrushPainterExpert::Material},
        };
        return steps;
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(BrushPainterExpert)
