#include "engine2/strokes/stroke_expert.h"

#include <algorithm>

#include "engine/profile/truncated_value.h"
#include "engine2/passes/image_pass.h"
#include "engine2/progress_span.h"
#include "support/debug_message.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {
namespace {

// A length in pixels from base stroke sizes; lengths stop at a limit far
// beyond any picture, so nothing derived from them overflows.
int StrokeLength(double pixels) { return engine::TruncatedValue(pixels, 1 << 24); }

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

RegionParts RegionPartsOf(const MaskKeys& keys) {
    RegionParts parts;
    parts.parts = keys.parts;
    for (int i = 0; i < parts.parts; ++i) {
        // One band takes every focus value, whatever its limit says.
        parts.fmax[i] = keys.fmax[i] < 1 || parts.parts == 1 ? 256 : keys.fmax[i];
        parts.colors[i] = keys.colors[i];
        parts.minDiff[i] = keys.minDiff[i];
        parts.merge[i] = keys.merge[i];
        parts.protect[i] = keys.protect[i];
    }
    return parts;
}

int StrokeExpert::Mask(int target) {
    ProgressSpan progress(*this, target, 2);
    const MaskKeys keys = Read(kMaskKeys, context.Touch);
    KaMask& regions = Regions();
    ReformRegions(regions, keys, RegionPartsOf(keys), nullptr, ValidColorsRule::WhenV4Positive);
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
    const ShadingKeys keys = Read(kShadingKeys, context.Touch);
    // Lengths follow the base stroke size.
    const double stroke = context.baseStrokeSize;
    ShadingParams params;
    params.length = std::max(1, StrokeLength(stroke * keys.length * 0.1));
    params.height = std::max(1, StrokeLength(stroke * keys.height));
    params.smooth = std::max(2, StrokeLength(stroke * keys.smooth * 0.1));
    params.angleH = keys.angleH;
    params.angleV = keys.angleV;
    params.diffusive = keys.diffusive;
    params.lightBase = keys.lightBase;
    params.specular = keys.specular;
    params.specularPow = keys.specularPow;
    params.wight = keys.wight.table;
    params.bevel = keys.bevel.table;
    ImagePass(&context).Shading(Regions(), params);
    percent = target;
    return Progress();
}

int StrokeExpert::MaterialMasked(int target) { return LayMaterial(target, nullptr, Regions().BackgroundIndex()); }

}  // namespace canvora::engine2
