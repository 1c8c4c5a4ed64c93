// A painter made of the engine's six default phases only, so that they run
// end to end on real photos through a module and its profile.
#include "engine/frame/painter_module.h"
#include "engine2/step_program.h"

namespace {

using canvora::engine2::kKeepTag;

class PhaseExpert : public canvora::engine2::StepProgram<PhaseExpert> {
public:
    explicit PhaseExpert(const std::string& folder) : StepProgram(folder, "PhasePainter") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &PhaseExpert::Abstract},
            {kKeepTag, 30, &PhaseExpert::Form},
            {"Filter", 40, &PhaseExpert::Filter},
            {"Color", 50, &PhaseExpert::Color, canvora::engine2::kApply},
            {kKeepTag, 90, &PhaseExpert::Detail},
            {kKeepTag, 100, &PhaseExpert::Material},
        };
        return steps;
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(PhaseExpert)
