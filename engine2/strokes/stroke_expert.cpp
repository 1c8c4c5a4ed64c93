#include "engine2/strokes/stroke_expert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/curves/curve_table.h"
#include "engine2/progress_span.h"
#include "support/debug_message.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {
namespace {

constexpr const char* kMaskSection = "Mask";
// The kind of the "ValidColors" curve: logistic.
constexpr int kValidColorsKind = 3;

// A profile number as a truncated int; infinite or huge values stop at a
// limit far beyond any setting, not a number reads 0.
int ProfileInt(double value) {
    constexpr double kLimit = 1 << 24;
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::trunc(std::clamp(value, -kLimit, kLimit)));
}

}  // namespace

StrokeExpert::StrokeExpert(const std::string& moduleFolder) : ExpertBase(moduleFolder) {}

StrokeExpert::~StrokeExpert() { mask.reset(); }

void StrokeExpert::Setup() {
    ExpertBase::Setup();
    passCounter = 0;
    if (mask) canvora::support::DebugMessage("Setup Stroke err");
    mask = std::make_unique<KaMask>(&context);
}

void StrokeExpert::Clear() {
    mask.reset();
    ExpertBase::Clear();
}

KaMask& StrokeExpert::Regions() const {
    // Only a Setup that skipped ours leaves no mask: a fault of the painter.
    if (!mask) canvora::support::RaiseFailure(canvora::support::kUnknownFailure);
    return *mask;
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
    if (withValid) GetCurve(&validColors, kMaskSection, "ValidColors", slider, kValidColorsKind);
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

// Not built yet: the phase only moves the percent to its target.
int StrokeExpert::Shading(int target) {
    percent = target;
    return 1;
}

// Not built yet: the phase only moves the percent to its target.
int StrokeExpert::MaterialMasked(int target) {
    percent = target;
    return 1;
}

}  // namespace canvora::engine2
