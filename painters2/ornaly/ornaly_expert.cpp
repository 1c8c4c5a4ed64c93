// Ornaly: impasto. Large palette knives over flat regions, the detail
// brought back, the material on the background, then a raking-light relief.
#include "engine/curves/curve_table.h"
#include "engine/frame/painter_module.h"
#include "engine2/passes/emboss.h"
#include "engine2/step_program.h"
#include "engine2/strokes/stroke_expert.h"

namespace {

using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;

class OrnalyExpert : public canvora::engine2::StepProgram<OrnalyExpert, canvora::engine2::StrokeExpert> {
public:
    explicit OrnalyExpert(const std::string& folder) : StepProgram(folder, "Ornaly") {
        numberOfPasses = 6;  // the Brush rows below
    }

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &OrnalyExpert::Abstract},
            {kKeepTag, 30, &OrnalyExpert::Form},
            {"Filter", 40, &OrnalyExpert::Filter},
            {kKeepTag, 45, &OrnalyExpert::Mask},
            {"Color", 50, &OrnalyExpert::Color, kApply},
            {kKeepTag, 51, &OrnalyExpert::PrepareCanvas},
            {kKeepTag, 60, &OrnalyExpert::Brush, "KNIFE1"},
            {kKeepTag, 62, &OrnalyExpert::Brush, "KNIFE2"},
            {kKeepTag, 64, &OrnalyExpert::Brush, "KNIFE3"},
            {kKeepTag, 66, &OrnalyExpert::Brush, "KNIFE4"},
            {kKeepTag, 70, &OrnalyExpert::Brush, "KNIFE5"},
            {kKeepTag, 75, &OrnalyExpert::Brush, "KNIFE6"},
            {"Detail", 80, &OrnalyExpert::Detail},
            {kKeepTag, 90, &OrnalyExpert::MaterialMasked},
            {kKeepTag, 100, &OrnalyExpert::Emboss},
        };
        return steps;
    }

    // The relief of thick paint in a raking light (section "Emboss", Touch
    // slider, curve "Contrast") on the front canvas; the tag stays.
    int Emboss(int target) {
        canvora::engine::CurveTable contrast;
        GetCurve(&contrast, "Emboss", "Contrast", context.Touch, kLogisticCurve);
        canvora::engine2::EmbossCanvas(context.Front(), contrast.table, context.cancel);
        percent = target;
        return Progress();
    }

private:
    static constexpr int kLogisticCurve = 3;
};

}  // namespace

CANVORA_PAINTER_MODULE(OrnalyExpert)
