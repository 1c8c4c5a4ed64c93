// Nuvar: a screen-printed poster. The picture merged into a few flat regions
// of bold, recoloured ink, every border between them outlined with one black
// pen line of constant width, the material over all.
#include "engine/curves/curve_table.h"
#include "engine/frame/painter_module.h"
#include "engine/profile/profile_key.h"
#include "engine2/mask/ka_mask.h"
#include "engine2/mask/merge_keys.h"
#include "engine2/progress_span.h"
#include "engine2/step_program.h"
#include "engine2/strokes/mask_keys.h"
#include "engine2/strokes/stroke_expert.h"
#include "engine2/trace/trace_drawer.h"

namespace {

using canvora::engine2::kConfigureOnly;
using canvora::engine2::kKeepTag;
using canvora::engine2::ProgressSpan;
using canvora::engine2::TraceParams;

// Its own section "Draw" (Touch slider): the outline pen.
struct DrawKeys {
    int pel;                            // pen radius, 1/8 pixel before scaling
    int croma, light;                   // 0, 0: black lines; else a shift of the picture beneath
    canvora::engine::CurveTable wightF; // line opacity by its mean focus
};

namespace draw_rows {
using enum canvora::engine::KeyKind;
using canvora::engine::Into;
inline constexpr canvora::engine::ProfileKey kRows[] = {
    {"Pel", Whole, 1, 1000, 1, Into<&DrawKeys::pel>, "outline radius, 1/8 pixel x base stroke / 2000"},
    {"Croma", Whole, -256, 256, 0, Into<&DrawKeys::croma>, "saturation shift under the lines (0 with Light 0: black)"},
    {"Light", Whole, -256, 256, 0, Into<&DrawKeys::light>, "value shift under the lines (0 with Croma 0: black)"},
    {"WightF", Curve, Into<&DrawKeys::wightF>, "line opacity by the line's mean focus (below 4: not drawn)"},
};
}  // namespace draw_rows

constexpr canvora::engine::RecordKeys<DrawKeys> kDrawKeys{"Draw", draw_rows::kRows};

class NuvarExpert : public canvora::engine2::StepProgram<NuvarExpert> {
public:
    explicit NuvarExpert(const std::string& folder) : StepProgram(folder, "Nuvar") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &NuvarExpert::Abstract},
            {kKeepTag, 30, &NuvarExpert::Form},
            {"Filter", 40, &NuvarExpert::Filter},
            {"Color", 45, &NuvarExpert::Color, kConfigureOnly},
            {"Mask", 80, &NuvarExpert::Mask},
            {"Draw", 90, &NuvarExpert::Draw},
            {kKeepTag, 100, &NuvarExpert::Material},
        };
        return steps;
    }
    static std::span<const PhaseReads> OwnReads() {
        static constexpr PhaseReads reads[] = {
            {&NuvarExpert::Mask, {&canvora::engine2::kMaskKeys, &canvora::engine2::kMergeKeys}},
            {&NuvarExpert::Draw, {&kDrawKeys}},
        };
        return reads;
    }

    // The flat regions (section "Mask", Touch slider): the region mask with
    // the palette's merge stage, each region filled with its recoloured mean
    // colour on the back canvas, which then becomes the front (also when a
    // cancel stopped the fill).
    int Mask(int target) {
        ProgressSpan progress(*this, target, 3);
        const auto keys = Read(canvora::engine2::kMaskKeys, context.Touch);
        const auto merge = canvora::engine2::MergeParamsOf(
            Read(canvora::engine2::kMergeKeys, context.Touch),
            std::int64_t{context.canvasWidth} * context.canvasHeight);
        canvora::engine2::KaMask regions(&context);
        int result = 0;
        ReformRegions(regions, keys, canvora::engine2::RegionPartsOf(keys), &merge, ValidColorsRule::WhenLastEntrySet);
        if (progress.Advance()) {
            regions.Measure();
            if (progress.Advance()) {
                regions.SetRecolor(true);
                regions.FillRegions(0, nullptr, nullptr, nullptr);
                if (progress.Advance()) {
                    progress.Finish();
                    result = 1;
                }
            }
        }
        context.Flip();
        return result;
    }

    // The outlines (section "Draw", Touch slider): every border of the
    // region map traced and drawn at once onto the front canvas, one radius
    // along each line.
    int Draw(int target) {
        ProgressSpan progress(*this, target, 2);
        const auto keys = Read(kDrawKeys, context.Touch);
        TraceParams params;
        params.mode = TraceParams::kRegionBorders;
        params.widthMode = 0;
        params.detect = 0;
        params.minLen = 0;
        params.maxPoints = 50000;
        params.minPel = params.maxPel = keys.pel;
        params.detectP = 0;
        params.lenP = 0;
        params.cd = 10;
        params.speed = 0;
        params.sizeTable.fill(255);
        params.wightFTable = keys.wightF.table;
        params.wightDTable.fill(255);
        canvora::engine2::TraceDrawer drawer(&context);
        if (!drawer.Run(params) || !progress.Advance()) return 0;
        drawer.DrawAll(context.front, keys.croma, keys.light);
        if (!progress.Advance()) return 0;
        progress.Finish();
        return 1;
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(NuvarExpert)
