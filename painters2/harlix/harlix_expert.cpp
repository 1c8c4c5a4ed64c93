// Harlix: a careful oil painting. Bristle brushes of finer texture in six
// passes over flat regions, then the detail brought back.
#include "engine/frame/painter_module.h"
#include "engine2/step_program.h"
#include "engine2/strokes/stroke_expert.h"

namespace {

using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;

// Supplies only a name and a table; the phases the rows point to are inherited from StrokeExpert
// through StepProgram. They are named through HarlixExpert, so the table can hold them as members
// of this class.
class HarlixExpert : public canvora::engine2::StepProgram<HarlixExpert, canvora::engine2::StrokeExpert> {
public:
    explicit HarlixExpert(const std::string& folder) : StepProgram(folder, "Harlix") {}

    static std::span<const Row> Program() {
        // The second value is the target percent handed to the phase, so it has to rise from row
        // to row. BRUSH1 and BRUSH2 each serve two rows, giving six passes from four sections: the
        // second BRUSH1 pass works toward 78, after BRUSH4 at 76.
        static constexpr Row steps[] = {
            {"Abstract", 20, &HarlixExpert::Abstract},
            {kKeepTag, 30, &HarlixExpert::Form},
            {"Filter", 40, &HarlixExpert::Filter},
            {kKeepTag, 50, &HarlixExpert::Mask},
            {"Color", 60, &HarlixExpert::Color, kApply},
            {kKeepTag, 61, &HarlixExpert::PrepareCanvas},
            {kKeepTag, 70, &HarlixExpert::Brush, "BRUSH1"},
            {kKeepTag, 72, &HarlixExpert::Brush, "BRUSH2"},
            {kKeepTag, 74, &HarlixExpert::Brush, "BRUSH3"},
            {kKeepTag, 76, &HarlixExpert::Brush, "BRUSH4"},
            {kKeepTag, 78, &HarlixExpert::Brush, "BRUSH1"},
            {kKeepTag, 80, &HarlixExpert::Brush, "BRUSH2"},
            {"Detail", 90, &HarlixExpert::Detail},
            {kKeepTag, 100, &HarlixExpert::Material},
        };
        return steps;
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(HarlixExpert)
