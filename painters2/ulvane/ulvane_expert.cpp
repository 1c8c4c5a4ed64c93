// Ulvane: wet watercolour. Colour bleeds in blots across the picture, the
// stronger colour spreading into the paler, and keeps drifting toward its
// most saturated neighbour as on damp paper; the edges are drawn last as
// lines that shift the colour beneath them rather than blacken it, thickest
// in their middle.
#include "engine/frame/painter_module.h"
#include "engine2/phases/blot_expert.h"
#include "engine2/step_program.h"

namespace {

using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;
using canvora::engine2::TraceWidth;

class UlvaneExpert : public canvora::engine2::StepProgram<UlvaneExpert, canvora::engine2::BlotExpert> {
public:
    explicit UlvaneExpert(const std::string& folder) : StepProgram(folder, "Ulvane") {
        traceStyle = {TraceWidth::ThickMiddle, -0.5, 0.0};
    }

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &UlvaneExpert::Abstract},
            {kKeepTag, 30, &UlvaneExpert::Form},
            {"Filter", 40, &UlvaneExpert::Filter},
            {"Trace", 60, &UlvaneExpert::Trace},
            {"Color", 65, &UlvaneExpert::Color, kApply},
            {"Blot", 70, &UlvaneExpert::BlotAndDiffuse},
            {"Draw", 90, &UlvaneExpert::DrawLines},
            {kKeepTag, 100, &UlvaneExpert::Material},
        };
        return steps;
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(UlvaneExpert)
