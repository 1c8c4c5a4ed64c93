// Quenby: pastel sticks on white paper; the holes of the sticks let the
// paper grain through.
#include "engine/frame/painter_module.h"
#include "engine2/step_program.h"
#include "engine2/strokes/stroke_expert.h"

namespace {

using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;

// The pastel look rests on the row order and the section names alone; no phase is defined here, so
// a change to Brush in the base reaches this painter too.
class QuenbyExpert : public canvora::engine2::StepProgram<QuenbyExpert, canvora::engine2::StrokeExpert> {
public:
    explicit QuenbyExpert(const std::string& folder) : StepProgram(folder, "Quenby") {}

    static std::span<const Row> Program() {
        // WhiteCanvas has to precede PAS1, or it would cover strokes already laid. Each of the
        // four sticks is used once, the first with the widest share of progress, 51 to 65. No Mask
        // row is present.
        static constexpr Row steps[] = {
            {"Abstract", 20, &QuenbyExpert::Abstract},
            {kKeepTag, 30, &QuenbyExpert::Form},
            {"Filter", 40, &QuenbyExpert::Filter},
            {"Color", 50, &QuenbyExpert::Color, kApply},
            {kKeepTag, 51, &QuenbyExpert::WhiteCanvas},
            {kKeepTag, 65, &QuenbyExpert::Brush, "PAS1"},
            {kKeepTag, 70, &QuenbyExpert::Brush, "PAS2"},
            {kKeepTag, 75, &QuenbyExpert::Brush, "PAS3"},
            {kKeepTag, 80, &QuenbyExpert::Brush, "PAS4"},
            {"Detail", 90, &QuenbyExpert::Detail},
            {kKeepTag, 100, &QuenbyExpert::Material},
        };
        return steps;
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(QuenbyExpert)
