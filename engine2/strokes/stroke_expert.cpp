#include "engine2/strokes/stroke_expert.h"

#include <algorithm>
#include <cstdio>

#include "engine/curves/curve_table.h"
#include "engine/profile/truncated_value.h"
#include "engine2/passes/image_pass.h"
#include "engine2/progress_span.h"
#include "support/debug_message.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {
namespace {

constexpr const char* kMaskSection = "Mask";
constexpr const char* kShadingSection = "Shading";
// Curve kinds of the profile.
constexpr int kLogisticKind = 3;
constexpr int kArcKind = 8;

// A profile number as a whole number; lengths and counts stop at a limit far
// beyond any setting.
int ProfileInt(double value) { return engine::TruncatedValue(value, 1 << 24); }

}  // namespace

StrokeExpert::StrokeExpert(const std::string& moduleFolder) : ExpertBase(moduleFolder) {}

StrokeExpert::~StrokeExpert() {
    renderer.reset();
    mask.reset();
}

int StrokeExpert::Setup() {
    ExpertBase::Setup();
    passCounter = 0;
    if (mask || renderer) canvora::support::DebugMessage("Setup Stroke err");
    mask = std::make_unique<KaMask>(&context);
    renderer = std::make_unique<StrokeRenderer>(&context);
    return 1;
}

void StrokeExpert::Clear() {
    // A program that ran to its end with fewer brush steps than passes never
    // flipped its strokes to the front: a painter whose count is wrong (too
    // many steps are refused by Brush itself).
    if (mask && stepIndex == stepCount && passCounter < numberOfPasses)
        canvora::support::DebugMessage("Brush passes %d of %d", passCounter, numberOfPasses);
    renderer.reset();
    mask.reset();
    ExpertBase::Clear();
}

KaMask& StrokeExpert::Regions() const {
    // Only a Setup that skipped ours leaves no mask: a fault of the painter.
    if (!mask) canvora::support::RaiseFailure(canvora::support::kUnknownFailure);
    return *mask;
}

StrokeRenderer& StrokeExpert::Strokes() const {
    if (!renderer) canvora::support::RaiseFailure(canvora::support::kUnknownFailure);
    return *renderer;
}

RegionParts StrokeExpert::ReadRegionParts(const char* section, int slider) const {
    RegionParts parts;
    parts.parts = ProfileInt(GetClamped(slider, section, "Partition", 1, RegionParts::kMaxParts));
    auto read = [&](const char* key, int i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%d", key, i + 1);
        return GetValue(slider, section, name);
    };
    for (int i = 0; i < parts.parts; ++i) {
        const int fmax = ProfileInt(read("Fmax", i));
        // One band takes every focus value, whatever its limit says.
        parts.fmax[i] = fmax < 1 || parts.parts == 1 ? 256 : fmax;
        parts.colors[i] = std::clamp(ProfileInt(read("Colors", i)), 2, 32);
        parts.minDiff[i] = ProfileInt(read("MinDiff", i));
        parts.merge[i] = ProfileInt(read("Merge", i));
        parts.protect[i] = ProfileInt(read("Protect", i));
    }
    return parts;
}

int StrokeExpert::Mask(int target) {
    ProgressSpan progress(*this, target, 2);
    const int slider = context.Touch;
    const RegionParts parts = ReadRegionParts(kMaskSection, slider);
    const int twistSmooth = ProfileInt(GetValue(slider, kMaskSection, "TwistSmooth"));
    engine::CurveTable validColors;
    const bool withValid = GetValue(slider, kMaskSection, "ValidColors V4") > 0;
    if (withValid) GetCurve(&validColors, kMaskSection, "ValidColors", slider, kLogisticKind);
    KaMask& regions = Regions();
    regions.Reform(context.Back(), context.Front(), parts, twistSmooth, nullptr,
                 withValid ? validColors.table.data() : nullptr);
    if (!progress.Advance()) return 0;
    regions.Measure();
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

int StrokeExpert::PrepareCanvas(int target) {
    Regions().FillRegions(0, nullptr, nullptr, nullptr);
    percent = target;
    return Progress();
}

int StrokeExpert::Shading(int target) {
    const int slider = context.Touch;
    auto value = [&](const char* key) { return GetValue(slider, kShadingSection, key); };
    // Lengths follow the base stroke size.
    const double stroke = context.baseStrokeSize;
    ShadingParams params;
    params.length = std::max(1, ProfileInt(stroke * value("Length") * 0.1));
    params.height = std::max(1, ProfileInt(stroke * value("Height")));
    params.smooth = std::max(2, ProfileInt(stroke * value("Smooth") * 0.1));
    params.angleH = ProfileInt(value("AngleH"));
    params.angleV = ProfileInt(value("AngleV"));
    params.diffusive = ProfileInt(value("Diffusive"));
    params.lightBase = ProfileInt(value("LightBase"));
    params.specular = ProfileInt(value("Specular"));
    params.specularPow = ProfileInt(value("SpecularPow"));
    engine::CurveTable wight, bevel;
    GetCurve(&wight, kShadingSection, "Wight", slider, kLogisticKind);
    GetCurve(&bevel, kShadingSection, "Bevel", slider, kArcKind);
    params.wight = wight.table;
    params.bevel = bevel.table;
    ImagePass(&context).Shading(Regions(), params);
    percent = target;
    return Progress();
}

int StrokeExpert::MaterialMasked(int target) { return LayMaterial(target, nullptr, Regions().BackgroundIndex()); }

}  // namespace canvora::engine2
