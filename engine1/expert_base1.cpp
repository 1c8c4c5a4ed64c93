#include "engine1/expert_base1.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/frame/failure_box.h"
#include "engine/frame/program_step.h"
#include "engine/frame/progress_report.h"
#include "engine/frame/record_check.h"
#include "engine/frame/smallest_side.h"
#include "engine/profile/clamped_value.h"
#include "engine/profile/profile_resource.h"
#include "engine/profile/script_reader.h"
#include "engine/random/random_seed.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"
#include "imaging/scale/image_scale.h"
#include "platform/program_folder.h"
#include "platform/resource_table.h"
#include "support/failure_code.h"
#include "support/ka_failure.h"

namespace canvora::engine1 {

using canvora::support::RaiseFailure;

namespace {

constexpr int kLongestFocusLoop = 255;
constexpr int kLargestMaterial = 19;
// Bicubic where the canvas grows, supersampled where it shrinks.
constexpr int kCanvasScaling = IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED;

}  // namespace

ExpertBase1::ExpertBase1(const std::string& folder) : moduleFolder(folder) {
    if (!baseLibrary.Open(canvora::platform::JoinPath(moduleFolder, kBaseFileName)))
        RaiseFailure(canvora::support::kBaseMissing);
    // A library that lacks a function is not the base we expect: refuse it
    // here rather than call through a null pointer in a run.
    if (!BindBaseFunctions(baseLibrary, base)) RaiseFailure(canvora::support::kBaseMissing);
}

ExpertBase1::~ExpertBase1() { ExpertBase1::Clear(); }

int ExpertBase1::Progress() { return engine::ReportProgress(*record, percent, cancel ? cancel : record->cancel); }

void ExpertBase1::Clear() {
    profile.reset();
    canvas.reset();
    work.reset();
    labelPlane.reset();
    focusPlane.reset();
    context.canvas = context.work = context.focusPlane = context.labelPlane = nullptr;
    context.AbstDib = nullptr;
    context.materialData = materialData = nullptr;
}

double ExpertBase1::GetValue(int slider, const char* section, const char* key) const {
    return profile ? profile->GetSliderValue(slider, section, key, &AnchorsAtTenFiftyNinety) : 0.0;
}

double ExpertBase1::GetClamped(int slider, const char* section, const char* key, double minimum,
                               double maximum) const {
    return engine::ClampedValue(GetValue(slider, section, key), minimum, maximum);
}

int ExpertBase1::GetCurve(engine::CurveTable* out, const char* section, const char* key, int slider,
                          int kind) const {
    static const engine::ProfileResource empty;
    return ReadProfileCurve(profile ? *profile : empty, out, section, key, slider, kind);
}

void ExpertBase1::CreateWorkingImages() {
    canvas = std::make_unique<Image>(VMEM_VIRTUAL);
    work = std::make_unique<Image>(VMEM_VIRTUAL);
    focusPlane = std::make_unique<Image>(VMEM_VIRTUAL);
    labelPlane = std::make_unique<Image>(VMEM_VIRTUAL);

    context.outputWidth = engine::AtLeastSmallest(record->outWidth);
    context.outputHeight = engine::AtLeastSmallest(record->outHeight);
    const int w = engine::AtLeastSmallest(record->image->width);
    const int h = engine::AtLeastSmallest(record->image->height);
    context.canvasWidth = w;
    context.canvasHeight = h;
    context.diagonal = static_cast<int>(std::sqrt(double(w) * w + double(h) * h));
    context.shorterSide = std::min(w, h);

    // Create raises -1 itself when memory fails; any other refusal, like a
    // refused copy of the picture, ends the run as well.
    if (!canvas->Create(w, h, 24) || !work->Create(w, h, 24) || !focusPlane->Create(w, h, 8) ||
        !labelPlane->Create(w, h, 8))
        RaiseFailure(canvora::support::kUnknownFailure);
    if (!IMAGE_Scale(canvas.get(), record->image, nullptr, nullptr, kCanvasScaling, BOUND_CLAMP))
        RaiseFailure(canvora::support::kUnknownFailure);
}

void ExpertBase1::ReadScript() {
    context.ImageID = 1;
    context.Touch = context.Color = context.Deform = context.Focus = context.Base = 50;
    context.userFocusCount = 0;
    int outputSize = 1;
    int materialIndex = 0;
    char focusLoop[kLongestFocusLoop + 1] = {};
    const char* script = record->Script;
    if (script && *script) {
        engine::ScriptReader reader;
        // Every output size base offers can be asked for, and none beyond.
        const int largestSize = std::max(base.GetNumberOfOutsize() - 1, 0);
        context.ImageID = reader.GetInt(script, "ImageID=", 0, INT_MAX, 777);
        outputSize = reader.GetInt(script, "OutSize=", 0, largestSize, std::min(1, largestSize));
        materialIndex = reader.GetInt(script, "Material=", 0, kLargestMaterial, 0);
        context.Base = reader.GetInt(script, "Base=", 0, 100, 50);
        context.Touch = reader.GetInt(script, "Touch=", 0, 100, 50);
        context.Color = reader.GetInt(script, "Color=", 0, 100, 50);
        context.Deform = reader.GetInt(script, "Deform=", 0, 100, 50);
        context.Focus = reader.GetInt(script, "Focus=", 0, 100, 50);
        reader.GetString(script, "FocusLoop=", focusLoop, kLongestFocusLoop, "", false);
    }
    context.dpi = base.GetOutsizeDpi(outputSize, canvas.get());
    canvas->SetDpi(context.dpi);
    materialData = base.GetMaterialData(materialIndex, context.outputWidth, context.outputHeight, context.dpi, 0);
    context.userFocusCount =
        DecodeFocusLoop(base, focusLoop, context.canvasWidth, context.canvasHeight, context.userFocus);
    engine::SetRandomSeed(context.ImageID);
}

int ExpertBase1::Setup() {
    engine::CheckPaintRecord(*record);
    cancel = record->cancel;
    profile = std::make_unique<engine::ProfileResource>(&CanvoraFindResource, painterName.c_str(), "PRO");
    CreateWorkingImages();
    ReadScript();
    context.cancel = cancel;
    context.AbstDib = record->AbstDib;
    context.canvas = canvas.get();
    context.work = work.get();
    context.focusPlane = focusPlane.get();
    context.labelPlane = labelPlane.get();
    context.materialData = materialData;
    // The palette belongs to one run: none of an earlier run may be read.
    context.paletteCount = 0;
    std::fill(std::begin(context.palette), std::end(context.palette), LowColor{});
    return 1;
}

int ExpertBase1::Exe(KaParam* caller) {
    stepIndex = -1;
    percent = 0;
    cancel = nullptr;
    try {
        Clear();
        if (!caller) RaiseFailure(canvora::support::kBadParameters);
        param = *caller;
        record = &param;
        int outcome = Setup();
        if (outcome) {
            stepIndex = 0;
            percent = 0;
            outcome = engine::RunSteps(stepCount, [this] { return Step(); }, [this] { return Progress(); });
        }
        // A cancel that came after the last report (or before a program
        // without steps) still leaves the caller's picture alone.
        if (outcome && engine::CancelRequested(cancel)) outcome = 0;
        // The canvas goes back at the caller's size (smaller than 32 included).
        if (outcome && !IMAGE_Scale(record->image, canvas.get(), nullptr, nullptr, kCanvasScaling, BOUND_CLAMP))
            RaiseFailure(canvora::support::kUnknownFailure);
        percent = 100;
        Progress();
        Clear();
        return outcome;
    } catch (...) {
        // Skill-1 painters name no operations: the step index alone.
        engine::ShowFailureBox(kSkill1Caption, canvora::support::CurrentFailureCode(), stepIndex, nullptr);
    }
    Clear();
    return 0;
}

}  // namespace canvora::engine1
