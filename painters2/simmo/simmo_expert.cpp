// Simmo: a loose oil sketch. Big bristle brushes over flat regions, the
// detail brought back, the region relief, the material on the background.
// Its profile has no "Shading" section, so the relief step changes nothing
// until one is given.
#include "engine/frame/painter_module.h"
#include "engine2/step_program.h"
#include "engine2/strokes/stroke_expert.h"

namespace {

using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;

class SimmoExpert : public canvora::engine2::StepProgram<SimmoExpert, canvora::engine2::StrokeExpert> {
public:
    explicit SimmoExpert(const std::string& folder) : StepProgram(folder, "Simmo") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &SimmoExpert::Abstract},
            {kKeepTag, 30, &SimmoExpert::Form},
            {"Filter", 40, &SimmoExpert::Filter},
            {kKeepTag, 45, &SimmoExpert::Mask},
            {"Color", 50, &SimmoExpert::Color, kApply},
            {kKeepTag, 55, &SimmoExpert::PrepareCanvas},
            {kKeepTag, 60, &SimmoExpert::Brush, "BRUSH1"},
            {kKeepTag, 65, &SimmoExpert::Brush, "BRUSH2"},
            {kKeepTag, 70, &SimmoExpert::Brush, "BRUSH3"},
            {kKeepTag, 75, &SimmoExpert::Brush, "BRUSH4"},
            {kKeepTag, 80, &SimmoExpert::Brush, "BRUSH1"},
            {kKeepTag, 85, &SimmoExpert::Brush, "BRUSH2"},
            {"Detail", 90, &SimmoExpert::Detail},
            {kKeepTag, 95, &SimmoExpert::Shading},
            {kKeepTag, 100, &SimmoExpert::MaterialMasked},
        };
        return steps;
    }
    // The relief step runs without a section: every key reads 0 and it
    // changes nothing, so the profile must not give one.
    static std::span<const PhaseReads> OwnReads() {
        static constexpr PhaseReads reads[] = {{&SimmoExpert::Shading, {}}};
        return reads;
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(SimmoExpert)
