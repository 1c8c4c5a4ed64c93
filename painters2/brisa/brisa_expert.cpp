// Brisa: long thin string strokes, across and down, over flat regions that
// carry the material's texture; the strokes thin out toward the edges when
// a material is chosen.
#include "engine/curves/curve_table.h"
#include "engine/frame/painter_module.h"
#include "engine/profile/profile_key.h"
#include "engine2/passes/material_pass.h"
#include "engine2/progress_span.h"
#include "engine2/step_program.h"
#include "engine2/strokes/stroke_expert.h"

namespace {

using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;

// Its own key of section "Material" (Base slider): the strokes' chance by
// distance from the middle, on a textured material.
struct PeripheralKeys {
    canvora::engine::CurveTable peripheralProb;
};
constexpr canvora::engine::ProfileKey kPeripheralRows[] = {
    {"PeripheralProb", canvora::engine::KeyKind::Curve, canvora::engine::Into<&PeripheralKeys::peripheralProb>,
     "chance of a stroke by distance from the middle"},
};
constexpr canvora::engine::RecordKeys<PeripheralKeys> kPeripheralKeys{"Material", kPeripheralRows};

class BrisaExpert : public canvora::engine2::StepProgram<BrisaExpert, canvora::engine2::StrokeExpert> {
public:
    explicit BrisaExpert(const std::string& folder) : StepProgram(folder, "Brisa") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &BrisaExpert::Abstract},
            {kKeepTag, 30, &BrisaExpert::Form},
            {"Filter", 40, &BrisaExpert::Filter},
            {kKeepTag, 50, &BrisaExpert::Mask},
            {"Color", 55, &BrisaExpert::Color, kApply},
            {kKeepTag, 60, &BrisaExpert::TexturedRegions},
            {kKeepTag, 65, &BrisaExpert::Brush, "STRING1"},
            {kKeepTag, 70, &BrisaExpert::Brush, "STRING2"},
            {kKeepTag, 75, &BrisaExpert::Brush, "STRING3"},
            {kKeepTag, 80, &BrisaExpert::Brush, "STRING4"},
            {kKeepTag, 85, &BrisaExpert::Brush, "STRING5"},
            {kKeepTag, 90, &BrisaExpert::Brush, "STRING1"},
            {kKeepTag, 100, &BrisaExpert::Brush, "STRING2"},
        };
        return steps;
    }
    static std::span<const PhaseReads> OwnReads() {
        using canvora::engine2::kBrushCurveKeys;
        using canvora::engine2::kBrushKeys;
        static constexpr PhaseReads reads[] = {
            {&BrisaExpert::TexturedRegions, {&canvora::engine2::kMaterialKeys}},
            {&BrisaExpert::Brush, {&kBrushKeys, &kBrushCurveKeys, &kPeripheralKeys}},
        };
        return reads;
    }

    // The regions flat, with the material's texture laid over them (section
    // "Material", Base slider), as the canvas the strokes go over.
    int TexturedRegions(int target) {
        canvora::engine2::ProgressSpan progress(*this, target, 2);
        canvora::engine2::MaterialPass pass(&context);
        Regions().FillRegions(0, nullptr, nullptr, nullptr);
        if (!progress.Advance()) return 0;
        TextureCanvas(pass, context.Back(), -1);
        if (!progress.Advance()) return 0;
        progress.Finish();
        return 1;
    }
    // With a textured material, the strokes thin out toward the edges by the
    // curve "PeripheralProb" of section "Material" (Base slider).
    void Stroke() override {
        const MaterialData* material = context.materialData;
        PeripheralKeys keys;
        if (material && material->tileSize > 0) {
            keys = Read(kPeripheralKeys, context.Base);
            // Lives on this frame until the strokes are painted.
            Strokes().curves.peripheralProb = &keys.peripheralProb.table;
        }
        StrokeExpert::Stroke();
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(BrisaExpert)
