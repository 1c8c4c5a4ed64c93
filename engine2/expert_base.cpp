#include "engine2/expert_base.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine2/analysis/abstract.h"
#include "engine2/form/form_deformer.h"
#include "engine2/canvas_sizes.h"
#include "engine2/color/color_corrector.h"
#include "engine2/profile_keys.h"
#include "engine/color/color_distance.h"
#include "engine/frame/failure_box.h"
#include "engine/frame/program_step.h"
#include "engine/frame/progress_report.h"
#include "engine/frame/record_check.h"
#include "engine/random/random_seed.h"
#include "engine/profile/clamped_value.h"
#include "engine/profile/profile_resource.h"
#include "engine/profile/script_reader.h"
#include "support/debug_message.h"
#include "support/failure_code.h"
#include "support/ka_failure.h"
#include "imaging/scale/image_scale.h"
#include "platform/program_folder.h"

namespace canvora::engine2 {

using canvora::support::RaiseFailure;

ExpertBase::ExpertBase(const std::string& folder) : moduleFolder(folder) {
    context.SetTag("ExpertBase");
    const std::string path = canvora::platform::JoinPath(moduleFolder, kBaseFileName);
    if (!baseLibrary.Open(path)) support::RaiseFailure(canvora::support::kBaseMissing);
    // A library that lacks a function is not the base we expect: refuse it
    // here rather than call through a null pointer in a run.
    if (!BindBaseFunctions(baseLibrary, base)) support::RaiseFailure(canvora::support::kBaseMissing);
}

ExpertBase::~ExpertBase() { ExpertBase::Clear(); }

int ExpertBase::Progress() { return engine::ReportProgress(*record, percent, cancel ? cancel : record->cancel); }

void ExpertBase::Clear() {
    context.SetTag("Clear");
    canvasA.reset();
    canvasB.reset();
    regionImage.reset();
    focusImage.reset();
    analysisImage.reset();
    profile.reset();
    formDeformer.reset();
    colorCorrector.reset();
    abstract.reset();
    colorDistance.reset();
    context.colorCorrector = nullptr;
    context.abstract = nullptr;
    context.colorDistance = nullptr;
    context.canvasA = context.canvasB = nullptr;
    context.focusPlane = context.regionMap = context.analysisImage = nullptr;
}

namespace {

// A key no phase declares reads 0 from every profile: a typo in the phase.
void RequireDeclared(const char* section, const char* key, bool curve) {
    if (section && key && !IsDeclaredKey(section, key, curve))
        canvora::support::DebugMessage("Undeclared profile key [%s] %s", section, key);
}

}  // namespace

double ExpertBase::GetValue(int slider, const char* section, const char* key) const {
    RequireDeclared(section, key, false);
    return profile ? profile->GetSliderValue(slider, section, key) : 0.0;
}

double ExpertBase::GetClamped(int slider, const char* section, const char* key, double minimum,
                              double maximum) const {
    return engine::ClampedValue(GetValue(slider, section, key), minimum, maximum);
}

int ExpertBase::GetCurve(engine::CurveTable* out, const char* section, const char* key, int slider, int kind) const {
    RequireDeclared(section, key, true);
    static const engine::ProfileResource empty;
    return (profile ? *profile : empty).GetCurve(out, section, key, slider, kind);
}

int ExpertBase::BaseStrokeSize() const {
    double s = std::min(context.outputWidth, context.outputHeight);
    const double lower = lowerStrokeSize;
    const double reference = referenceStrokeSize;
    if (s < reference) s = std::trunc(lower + (reference - lower) * std::pow(s / reference, strokeExponent));
    s = context.Scale >= 50 ? s * (1 + (context.Scale - 50) * 0.02) : s / (1 + (50 - context.Scale) * 0.02);
    // Outputs near the int limit at Scale above 50 would overflow the int.
    return static_cast<int>(std::min<double>(s, INT_MAX));
}

void ExpertBase::ReadScript() {
    context.ImageID = 1;
    context.Scale = context.Touch = context.Color = context.Deform = context.Focus = context.Base = 50;
    context.Material = 0;
    context.userFocusCount = 0;
    char focusLoop[kTagSize] = {};
    const char* script = record->Script;
    if (!script || !*script) {
        canvora::support::DebugMessage("KaParam->Script == NULL");
    } else {
        engine::ScriptReader reader;
        context.ImageID = reader.GetInt(script, "ImageID=", 1, 2147483647, 777);
        context.Scale = reader.GetInt(script, "Scale=", 0, 100, 50);
        context.Material = reader.GetInt(script, "Material=", 0, 19, 0);
        context.Base = reader.GetInt(script, "Base=", 0, 100, 50);
        context.Touch = reader.GetInt(script, "Touch=", 0, 100, 50);
        context.Color = reader.GetInt(script, "Color=", 0, 100, 50);
        context.Deform = reader.GetInt(script, "Deform=", 0, 100, 50);
        context.Focus = reader.GetInt(script, "Focus=", 0, 100, 50);
        reader.GetString(script, "FocusLoop=", focusLoop, sizeof focusLoop - 1, "", false);
    }
    context.baseStrokeSize = BaseStrokeSize();
    materialData = base.GetMaterialData(context.Material, context.outputWidth, context.outputHeight, 0,
                                        context.Scale);
    context.materialData = materialData;
    context.userFocusCount =
        DecodeFocusLoop(base, focusLoop, context.canvasWidth, context.canvasHeight, context.userFocus);
    engine::SetRandomSeed(context.ImageID);
}

void ExpertBase::Setup() {
    context.SetTag("Setup");
    engine::CheckPaintRecord(*record);
    if (profile || canvasA || canvasB || analysisImage) canvora::support::DebugMessage("Setup Base err");
    cancel = record->cancel;

    profile = std::make_unique<engine::ProfileResource>(&CanvoraFindResource, painterName.c_str(), "PRO");
    canvasA = std::make_unique<Image>(VMEM_VIRTUAL);
    canvasB = std::make_unique<Image>(VMEM_VIRTUAL);
    focusImage = std::make_unique<Image>(VMEM_VIRTUAL);
    regionImage = std::make_unique<Image>(VMEM_VIRTUAL);
    analysisImage = std::make_unique<Image>(VMEM_VIRTUAL);

    context.outputWidth = AtLeastSmallest(record->outWidth);
    context.outputHeight = AtLeastSmallest(record->outHeight);
    const SideSizes canvas = CanvasSize(record->image->width, record->image->height);
    const int sw = canvas.width;
    const int sh = canvas.height;
    context.canvasWidth = sw;
    context.canvasHeight = sh;
    context.diagonal = static_cast<int>(std::sqrt(double(sw) * sw + double(sh) * sh));

    // Create raises -1 itself when memory fails; any other refusal, like a
    // refused copy of the picture, ends the run as well.
    if (!canvasA->Create(sw, sh, 24) || !canvasB->Create(sw, sh, 24) || !focusImage->Create(sw, sh, 8) ||
        !regionImage->Create(sw, sh, 8))
        support::RaiseFailure(canvora::support::kUnknownFailure);
    if (!IMAGE_Scale(canvasA.get(), record->image, nullptr, nullptr, IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED,
                     BOUND_CLAMP))
        support::RaiseFailure(canvora::support::kUnknownFailure);

    // The host's analysis copy is used at its own size when it fits the
    // analysis cache; a larger one is reduced to the analysis size, and an
    // empty or unreadable one is replaced by a copy of the source.
    Image* reduced = record->AbstDib;
    SideSizes analysis = AnalysisSize(canvas);
    if (reduced) {
        const bool oversized = reduced->width > kAnalysisSide || reduced->height > kAnalysisSide;
        if (oversized || reduced->width <= 0 || reduced->height <= 0)
            canvora::support::DebugMessage("Error: const size %d %d", reduced->width, reduced->height);
        if (!reduced->valid || reduced->bitsPerPixel != 24 || reduced->width <= 0 || reduced->height <= 0)
            reduced = nullptr;
        else if (!oversized)
            analysis = CanvasSize(reduced->width, reduced->height);
    }
    context.analysisWidth = analysis.width;
    context.analysisHeight = analysis.height;
    if (!analysisImage->Create(context.analysisWidth, context.analysisHeight, 24) ||
        !IMAGE_Scale(analysisImage.get(), reduced ? reduced : canvasA.get(), nullptr, nullptr, 0, BOUND_CLAMP))
        support::RaiseFailure(canvora::support::kUnknownFailure);

    ReadScript();

    context.cancel = cancel;
    context.analysisImage = analysisImage.get();
    context.canvasA = canvasA.get();
    context.canvasB = canvasB.get();
    context.focusPlane = focusImage.get();
    context.regionMap = regionImage.get();
    context.focusCount = 0;
    // The low colours belong to one run: none of an earlier run may be read.
    context.paletteCount = 0;
    std::fill(std::begin(context.palette), std::end(context.palette), LowColor{});

    colorDistance = std::make_unique<engine::ColorDistance>();
    context.colorDistance = colorDistance.get();
    abstract = std::make_unique<engine2::Abstract>(&context);
    context.abstract = abstract.get();
    formDeformer = std::make_unique<FormDeformer>(&context);
    colorCorrector = std::make_unique<ColorCorrector>(&context);
    context.colorCorrector = colorCorrector.get();
}

int ExpertBase::Exe(KaParam* caller) {
    stepIndex = -2;
    percent = 0;
    cancel = nullptr;
    context.SetTag("Exe");
    try {
        if (!caller) support::RaiseFailure(canvora::support::kBadParameters);
        param = *caller;
        record = &param;
        stepIndex = -1;
        Setup();
        stepIndex = 0;
        context.front = 1;
        const int outcome = engine::RunSteps(stepCount, [this] { return Step(); }, [this] { return Progress(); });
        // A painting that cannot reach the caller's picture is a failed run.
        if (outcome && !IMAGE_Scale(record->image, context.Front(), nullptr, nullptr, 0, BOUND_CLAMP))
            support::RaiseFailure(canvora::support::kUnknownFailure);
        percent = 100;
        Progress();
        Clear();
        return outcome;
    } catch (...) {
        engine::ShowFailureBox(painterName, support::CurrentFailureCode(), stepIndex, context.tag);
    }
    Clear();
    return 0;
}

}  // namespace canvora::engine2
