// Zolan: an airbrush. The picture is sprayed as two smooth copies mixed by
// focus, soft colour fields out of focus drawn a little toward the centre,
// then its chroma and lightness go through strong curves; the engine's
// detail brings the subject's edges back and the material lies over all.
#include <algorithm>
#include <cmath>

#include "engine/curves/curve_table.h"
#include "engine/frame/painter_module.h"
#include "engine/frame/scale_by_slider.h"
#include "engine/profile/profile_key.h"
#include "engine2/canvas_copy.h"
#include "engine2/filters/painter_filters.h"
#include "engine2/passes/image_pass.h"
#include "engine2/progress_span.h"
#include "engine2/step_program.h"
#include "support/ka_failure.h"

namespace {

using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;
// The canvases have one size and depth by the run's set-up, so a refused
// image operation is a fault of the engine.
using canvora::support::Require;

// Section "Air" (Touch slider): the two block sizes and the curves by focus.
struct AirKeys {
    double hiScale, lowScale;
    canvora::engine::CurveTable length, distance, balance;
};
// Section "Croma" (Color slider): the chroma and lightness curves.
struct CromaKeys {
    canvora::engine::CurveTable croma, light;
};

namespace zolan_rows {
using enum canvora::engine::KeyKind;
using canvora::engine::Into;
inline constexpr canvora::engine::ProfileKey kAirRows[] = {
    {"HiScale", Real, 1, 128, 1, Into<&AirKeys::hiScale>, "block size of the first smooth copy, pixels"},
    {"LowScale", Real, 1, 128, 1, Into<&AirKeys::lowScale>, "block size of the second smooth copy, pixels"},
    {"Length", Curve, Into<&AirKeys::length>, "share of the second copy, by focus"},
    {"Distance", Curve, Into<&AirKeys::distance>, "pull toward the centre, by focus (follows Scale)"},
    {"Balance", Curve, Into<&AirKeys::balance>, "weight of the pulled colour, by focus"},
};
inline constexpr canvora::engine::ProfileKey kCromaRows[] = {
    {"Croma", Curve, Into<&CromaKeys::croma>, "chroma through this curve"},
    {"Light", Curve, Into<&CromaKeys::light>, "mid lightness through this curve"},
};
}  // namespace zolan_rows

constexpr canvora::engine::RecordKeys<AirKeys> kAirKeys{"Air", zolan_rows::kAirRows};
constexpr canvora::engine::RecordKeys<CromaKeys> kCromaKeys{"Croma", zolan_rows::kCromaRows};

class ZolanExpert : public canvora::engine2::StepProgram<ZolanExpert> {
public:
    explicit ZolanExpert(const std::string& folder) : StepProgram(folder, "Zolan") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &ZolanExpert::Abstract},
            {kKeepTag, 30, &ZolanExpert::Form},
            {"Filter", 40, &ZolanExpert::Filter},
            {"Color", 50, &ZolanExpert::Color, kApply},
            {kKeepTag, 80, &ZolanExpert::Air},
            {"Detail", 90, &ZolanExpert::Detail},
            {kKeepTag, 95, &ZolanExpert::Croma},
            {kKeepTag, 100, &ZolanExpert::Material},
        };
        return steps;
    }
    static std::span<const PhaseReads> OwnReads() {
        static constexpr PhaseReads reads[] = {
            {&ZolanExpert::Air, {&kAirKeys}},
            {&ZolanExpert::Croma, {&kCromaKeys}},
        };
        return reads;
    }

    // The airbrush (section "Air", Touch slider): canvas A sprayed into
    // canvas B, which becomes the front when the report goes through. The
    // block sizes and the pull follow the Scale slider.
    int Air(int target) {
        using canvora::engine::ScaleBySlider;
        canvora::engine2::FrontIntoCanvasA(context);
        const AirKeys keys = Read(kAirKeys, context.Touch);
        auto block = [&](double scale) {
            return std::max(1, ScaleBySlider(static_cast<int>(std::trunc(scale)), 1.0, context.Scale));
        };
        canvora::engine2::LevelTable distance;
        for (int i = 0; i < 256; ++i)
            distance[i] = static_cast<std::uint8_t>(
                std::clamp(ScaleBySlider(keys.distance.table[i], 1.0, context.Scale), 0, 255));
        canvora::engine2::ImagePass pass(&context);
        const int done = pass.Air(block(keys.hiScale), block(keys.lowScale), keys.length.table, distance,
                                  keys.balance.table, 1);
        if (!done && !canvora::engine2::CancelRequested(context.cancel)) Require(0);
        canvora::engine2::ProgressSpan progress(*this, target, 1);
        progress.Finish();
        if (!Progress()) return 0;
        context.Flip();
        return 1;
    }

    // Chroma and lightness of the front canvas through the curves of section
    // "Croma" (Color slider).
    int Croma(int target) {
        const CromaKeys keys = Read(kCromaKeys, context.Color);
        Require(canvora::engine2::IMAGE_ApplyHcm(context.Front(), keys.light.table.data(),
                                                 keys.croma.table.data(), nullptr, nullptr));
        canvora::engine2::ProgressSpan progress(*this, target, 1);
        progress.Finish();
        return Progress() != 0;
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(ZolanExpert)
