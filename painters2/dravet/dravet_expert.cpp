// Dravet: broad, loose marks of untextured pens on the material's paper
// colour; its base stroke is larger than the other painters'.
#include "engine/frame/painter_module.h"
#include "engine2/step_program.h"
#include "engine2/strokes/stroke_expert.h"

namespace {

using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;

class DravetExpert : public canvora::engine2::StepProgram<DravetExpert, canvora::engine2::StrokeExpert> {
public:
    explicit DravetExpert(const std::string& folder) : StepProgram(folder, "Dravet") {
        // A larger base stroke than the others' 200, 400, 2.0: broad marks.
        lowerStrokeSize = 600;
        referenceStrokeSize = 1200;
        strokeExponent = 2.0;
    }

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &DravetExpert::Abstract},
            {kKeepTag, 30, &DravetExpert::Form},
            {"Filter", 40, &DravetExpert::Filter},
            {kKeepTag, 50, &DravetExpert::Mask},
            {"Color", 60, &DravetExpert::Color, kApply},
            {kKeepTag, 62, &DravetExpert::MaterialPaperCanvas},
            {kKeepTag, 70, &DravetExpert::Brush, "PEN1"},
            {kKeepTag, 75, &DravetExpert::Brush, "PEN2"},
            {kKeepTag, 80, &DravetExpert::Brush, "PEN3"},
            {kKeepTag, 85, &DravetExpert::Brush, "PEN4"},
            {kKeepTag, 90, &DravetExpert::Brush, "PEN5"},
            {"Detail", 95, &DravetExpert::Detail},
            {kKeepTag, 100, &DravetExpert::Material},
        };
        return steps;
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(DravetExpert)
