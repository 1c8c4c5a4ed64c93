// Fendal: blended regions. The picture's colour regions melt into the
// photograph where it is out of focus and stand flat where it is sharp; a
// dry brush then roughens what is not smooth along its own grain.
#include <algorithm>
#include <limits>

#include "engine/frame/painter_module.h"
#include "engine/frame/scale_by_slider.h"
#include "engine2/mask/ka_mask.h"
#include "engine2/passes/contrast_curve_keys.h"
#include "engine2/passes/dry_brush.h"
#include "engine2/progress_span.h"
#include "engine2/step_program.h"
#include "engine2/strokes/mask_keys.h"
#include "engine2/strokes/stroke_expert.h"

namespace {

using canvora::engine2::kConfigureOnly;
using canvora::engine2::kKeepTag;

namespace fendal_rows {
using enum canvora::engine::KeyKind;
using canvora::engine::Into;

// Beside the region keys of section "Mask": how far a pixel moves toward its
// region's colour, by focus.
struct BlendKeys {
    canvora::engine::CurveTable blend;
};
inline constexpr canvora::engine::ProfileKey kBlendRows[] = {
    {"Blend", Curve, Into<&BlendKeys::blend>, "pull toward the region's colour, by focus"},
};

// Section "DryBrush": the dry brush's contrast curve and how rough a run it
// still takes ("Depth": 3 x Depth x Depth of spread; 256 and above takes
// every run, as Kelvo's does).
struct DryBrushKeys {
    int depth;
};
inline constexpr canvora::engine::ProfileKey kDepthRows[] = {
    {"Depth", Whole, 0, 256, 0, Into<&DryBrushKeys::depth>, "roughest run the dry brush takes"},
};
}  // namespace fendal_rows

constexpr canvora::engine::RecordKeys<fendal_rows::BlendKeys> kBlendKeys{"Mask", fendal_rows::kBlendRows};
constexpr canvora::engine::RecordKeys<fendal_rows::DryBrushKeys> kDepthKeys{"DryBrush", fendal_rows::kDepthRows};
constexpr canvora::engine::RecordKeys<canvora::engine2::ContrastCurveKeys> kDryBrushKeys{
    "DryBrush", canvora::engine2::kContrastCurveRows};

class FendalExpert : public canvora::engine2::StepProgram<FendalExpert> {
public:
    explicit FendalExpert(const std::string& folder) : StepProgram(folder, "Fendal") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &FendalExpert::Abstract},
            {kKeepTag, 30, &FendalExpert::Form},
            {"Filter", 60, &FendalExpert::Filter},
            {"Color", 65, &FendalExpert::Color, kConfigureOnly},
            {kKeepTag, 75, &FendalExpert::Mask},
            {kKeepTag, 90, &FendalExpert::DryBrush},
            {kKeepTag, 100, &FendalExpert::Material},
        };
        return steps;
    }
    static std::span<const PhaseReads> OwnReads() {
        static constexpr PhaseReads reads[] = {
            {&FendalExpert::Mask, {&canvora::engine2::kMaskKeys, &kBlendKeys}},
            {&FendalExpert::DryBrush, {&kDepthKeys, &kDryBrushKeys}},
        };
        return reads;
    }

    // The regions of the front canvas painted onto the back one (section
    // "Mask", Touch slider): each pixel moves toward its region's mean
    // colour, recoloured by the Color phase, by (Blend[focus] + 1) / 256.
    // The region merging follows the Scale slider. The back canvas becomes
    // the front one, also when cancelled.
    int Mask(int target) {
        using namespace canvora::engine2;
        ProgressSpan progress(*this, target, 3);
        const MaskKeys keys = Read(kMaskKeys, context.Touch);
        const auto blend = Read(kBlendKeys, context.Touch);
        RegionParts parts = RegionPartsOf(keys);
        for (int i = 0; i < parts.parts; ++i)
            parts.merge[i] = canvora::engine::ScaleBySlider(parts.merge[i], 1.0, context.Scale);
        KaMask regions(&context);
        const int done = [&] {
            ReformRegions(regions, keys, parts, nullptr, ValidColorsRule::Ignored);
            if (!progress.Advance()) return 0;
            regions.Measure();
            if (!progress.Advance()) return 0;
            regions.SetRecolor(true);
            regions.FillRegions(0, blend.blend.table.data(), nullptr, nullptr);
            if (!progress.Advance()) return 0;
            progress.Finish();
            return 1;
        }();
        context.Flip();
        return done;
    }

    // Roughens the picture with the dry brush (section "DryBrush", Touch
    // slider): runs of 4 pixels, halved while the smoothest is rougher than
    // "Depth" allows; the curve "Contrast" pushes each channel from the runs'
    // mean. Reads the front canvas, writes and then shows the back one.
    int DryBrush(int target) {
        using canvora::engine2::DryBrushRuns;
        const auto depth = Read(kDepthKeys, context.Touch).depth;
        const auto keys = Read(kDryBrushKeys, context.Touch);
        DryBrushRuns runs{kDryBrushRun};
        if (depth < kEveryRun) runs.acceptSpread = 3 * depth * depth;
        return DryBrushStep(target, keys.contrast.table, runs);
    }

private:
    static constexpr int kDryBrushRun = 4;  // pixels, the pixel itself included
    // From this depth every run passes: 3 x 256^2 exceeds the largest spread, 3 x 255^2.
    static constexpr int kEveryRun = 256;
};

}  // namespace

CANVORA_PAINTER_MODULE(FendalExpert)
