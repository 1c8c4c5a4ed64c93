// Wyrest: a woodcut. The picture cut into few flat regions, each printed with
// the grain of the block (the material's tile turned its own way per region),
// the sharper side of each cut shaded where it meets a softer one, and black
// lines, thick in their middle, traced from the photograph before the
// regions were cut and printed over them last.

#include "engine/frame/painter_module.h"
#include "engine/profile/profile_key.h"
#include "engine2/mask/textured_mask.h"
#include "engine2/progress_span.h"
#include "engine2/step_program.h"
#include "engine2/strokes/mask_keys.h"
#include "engine2/strokes/stroke_expert.h"
#include "engine2/trace/tracing_expert.h"

namespace {

using canvora::engine2::kConfigureOnly;
using canvora::engine2::kKeepTag;
using canvora::engine2::ProgressSpan;

// Beside the region keys of section "Mask", along the Base slider: the grain
// and the border band.
struct GrainKeys {
    int matWight;  // grain strength: lightness moves 4/256 per unit and tile level
    int edgeW;     // depth of the border band
    double edgeL;  // reach of the band, times the base stroke size (1..20 pixels)
};

namespace grain_rows {
using enum canvora::engine::KeyKind;
using canvora::engine::Into;
inline constexpr canvora::engine::ProfileKey kRows[] = {
    {"MatWight", Whole, 0, 255, 0, Into<&GrainKeys::matWight>, "grain of the material in the regions (0: flat)"},
    {"EdgeW", Whole, 0, 255, 0, Into<&GrainKeys::edgeW>, "depth of the border band (0: none)"},
    {"EdgeL", Real, 0, 1, 0, Into<&GrainKeys::edgeL>, "reach of the border band x base stroke size"},
};
}  // namespace grain_rows

constexpr canvora::engine::RecordKeys<GrainKeys> kGrainKeys{"Mask", grain_rows::kRows};

class WyrestExpert : public canvora::engine2::StepProgram<WyrestExpert, canvora::engine2::TracingExpert> {
public:
    // Cut lines: thick in their middle, corners kept round unless nearly reversed.
    explicit WyrestExpert(const std::string& folder) : StepProgram(folder, "Wyrest") {
        traceStyle = {canvora::engine2::TraceWidth::ThickMiddle, -0.8, 0.0};
    }

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &WyrestExpert::Abstract},
            {kKeepTag, 30, &WyrestExpert::Form},
            {"Filter", 40, &WyrestExpert::Filter},
            {kKeepTag, 60, &WyrestExpert::Trace},
            {"Color", 70, &WyrestExpert::Color, kConfigureOnly},
            {kKeepTag, 80, &WyrestExpert::Mask},
            {kKeepTag, 100, &WyrestExpert::DrawBlackLines},
        };
        return steps;
    }
    static std::span<const PhaseReads> OwnReads() {
        static constexpr PhaseReads reads[] = {
            {&WyrestExpert::Mask, {&canvora::engine2::kMaskKeys, &kGrainKeys}},
        };
        return reads;
    }

    // The cut and printed regions (section "Mask": regions along the Touch
    // slider, grain and border band along the Base slider): each region's
    // recoloured mean colour carries the turned grain on the back canvas,
    // the sharper side of each border is shaded, and the back canvas
    // becomes the front one when the last report goes through.
    int Mask(int target) {
        using namespace canvora::engine2;
        ProgressSpan progress(*this, target, 4);
        const MaskKeys keys = Read(kMaskKeys, context.Touch);
        const GrainKeys grain = Read(kGrainKeys, context.Base);
        TexturedMask regions(&context);
        regions.SetParams(grain.matWight, MaterialShift{4, 0, -4, 0});
        ReformRegions(regions, keys, RegionPartsOf(keys), nullptr, ValidColorsRule::WhenLastEntrySet);
        if (!progress.Advance()) return 0;
        regions.Measure();
        if (!progress.Advance()) return 0;
        regions.SetRecolor(true);
        regions.FillRegions(0, nullptr, nullptr, nullptr);
        if (!progress.Advance()) return 0;
        if (regions.HasTile() &&
            !regions.Shade(BorderReach(context.baseStrokeSize, grain.edgeL), BorderMove(*context.materialData, grain.edgeW)))
            return 0;
        if (!progress.Advance()) return 0;
        context.Flip();
        progress.Finish();
        return 1;
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(WyrestExpert)
