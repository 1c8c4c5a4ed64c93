// Kelvo: an ink and pen sketch. Textured pens, coarse to fine, on white
// paper, then a dry brush that drags the strokes along their own grain.
#include "engine/frame/painter_module.h"
#include "engine2/passes/contrast_curve_keys.h"
#include "engine2/passes/dry_brush.h"
#include "engine2/step_program.h"
#include "engine2/strokes/stroke_expert.h"

namespace {

using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;

// Its own section: the dry brush's contrast curve (Touch slider).
constexpr canvora::engine::RecordKeys<canvora::engine2::ContrastCurveKeys> kDryBrushKeys{
    "DryBrush", canvora::engine2::kContrastCurveRows};

class KelvoExpert : public canvora::engine2::StepProgram<KelvoExpert, canvora::engine2::StrokeExpert> {
public:
    explicit KelvoExpert(const std::string& folder) : StepProgram(folder, "Kelvo") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &KelvoExpert::Abstract},
            {kKeepTag, 30, &KelvoExpert::Form},
            {"Filter", 40, &KelvoExpert::Filter},
            {"Color", 50, &KelvoExpert::Color, kApply},
            {kKeepTag, 55, &KelvoExpert::WhiteCanvas},
            {kKeepTag, 60, &KelvoExpert::Brush, "PEN1"},
            {kKeepTag, 70, &KelvoExpert::Brush, "PEN2"},
            {kKeepTag, 75, &KelvoExpert::Brush, "PEN2"},
            {kKeepTag, 80, &KelvoExpert::Brush, "PEN3"},
            {kKeepTag, 85, &KelvoExpert::Brush, "PEN4"},
            {kKeepTag, 90, &KelvoExpert::DryBrush},
            {kKeepTag, 100, &KelvoExpert::Material},
        };
        return steps;
    }
    static std::span<const PhaseReads> OwnReads() {
        static constexpr PhaseReads reads[] = {{&KelvoExpert::DryBrush, {&kDryBrushKeys}}};
        return reads;
    }
    // Roughens the strokes with the dry brush (section "DryBrush", Touch
    // slider): runs of 4 pixels, the curve "Contrast" pushing each channel
    // from the runs' mean. Reads the front canvas, writes and then shows the
    // back one; the tag stays.
    int DryBrush(int target) {
        const auto keys = Read(kDryBrushKeys, context.Touch);
        return DryBrushStep(target, keys.contrast.table, {kDryBrushRun});
    }

private:
    static constexpr int kDryBrushRun = 4;  // pixels, the pixel itself included
};

}  // namespace

CANVORA_PAINTER_MODULE(KelvoExpert)
