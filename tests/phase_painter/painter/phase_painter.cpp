// A painter made of the engine's default phases only, so that they run end to
// end on real photos through a module and its profile: Abstract, Form, Filter
// for now; the phases still to come join its program as they are built.
#include "engine2/painter_module.h"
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
            {"Filter", 100, &PhaseExpert::Filter},
        };
        return steps;
    }
};

}  // namespace

KA2_PAINTER_MODULE(PhaseExpert)
