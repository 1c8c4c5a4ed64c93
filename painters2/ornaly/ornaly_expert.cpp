// Ornaly: impasto. Large palette knives over flat regions, the detail
// brought back, the material on the background, then a raking-light relief.
#include "engine/frame/painter_module.h"
#include "engine2/passes/contrast_curve_keys.h"
#include "engine2/passes/emboss.h"
#include "engine2/step_program.h"
#include "engine2/strokes/stroke_expert.h"

namespace {

using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;

// Its own section: the emboss's contrast curve (Touch slider).
constexpr canvora::engine::RecordKeys<canvora::engine2::ContrastCurveKeys> kEmbossKeys{
    "Emboss", canvora::engine2::kContrastCurveRows};

class OrnalyExpert : public canvora::engine2::StepProgram<OrnalyExpert, canvora::engine2::StrokeExpert> {
public:
    explicit OrnalyExpert(const std::string& folder) : StepProgram(folder, "Ornaly") {}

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
    static std::span<const PhaseReads> OwnReads() {
        static constexpr PhaseReads reads[] = {{&OrnalyExpert::Emboss, {&kEmbossKeys}}};
        return reads;
    }

    // The relief of thick paint in a raking light (section "Emboss", Touch
    // slider, curve "Contrast") on the front canvas; the tag stays.
    int Emboss(int target) {
        canvora::engine2::EmbossCanvas(context.Front(), Read(kEmbossKeys, context.Touch).contrast.table,
                                       context.cancel);
        percent = target;
        return Progress();
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(OrnalyExpert)
