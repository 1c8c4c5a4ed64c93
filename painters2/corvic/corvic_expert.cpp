// Corvic: ink and wash. A nearly colourless wash that bleeds in blots, the
// paper's grain over it, and black brush-pen lines on top: they swell at
// their start, taper to a hair at their end and snap into sharp corners.
#include "engine/frame/painter_module.h"
#include "engine2/phases/blot_expert.h"
#include "engine2/step_program.h"

namespace {

using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;
using canvora::engine2::TraceWidth;

class CorvicExpert : public canvora::engine2::StepProgram<CorvicExpert, canvora::engine2::BlotExpert> {
public:
    explicit CorvicExpert(const std::string& folder) : StepProgram(folder, "Corvic") {
        traceStyle = {TraceWidth::ThinEnd, 0.5, 1.0};
    }

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &CorvicExpert::Abstract},
            {kKeepTag, 30, &CorvicExpert::Form},
            {"Filter", 40, &CorvicExpert::Filter},
            {"Trace", 55, &CorvicExpert::Trace},
            {"Color", 60, &CorvicExpert::Color, kApply},
            {"Blot", 80, &CorvicExpert::Blot},
            {kKeepTag, 90, &CorvicExpert::Material},
            {"Draw", 100, &CorvicExpert::DrawLines},
        };
        return steps;
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(CorvicExpert)
