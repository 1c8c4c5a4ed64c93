// The painter frame's members. Each generation's frame .cpp includes this
// once and instantiates PainterFrame over its context; nothing else does.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/frame/failure_box.h"
#include "engine/frame/painter_frame.h"
#include "engine/frame/program_step.h"
#include "engine/frame/progress_report.h"
#include "engine/frame/record_check.h"
#include "engine/frame/smallest_side.h"
#include "engine/profile/clamped_value.h"
#include "engine/profile/declared_keys.h"
#include "engine/profile/script_reader.h"
#include "engine/random/random_seed.h"
#include "imaging/image.h"
#include "imaging/scale/image_scale.h"
#include "platform/program_folder.h"
#include "platform/resource_table.h"
#include "support/failure_code.h"
#include "support/ka_failure.h"

namespace canvora::engine {

// A failure raised in here leaves the constructor, so no painter object comes into being;
// PainterSlot's constructor catches it.
template <typename RunContext>
PainterFrame<RunContext>::PainterFrame(const std::string& folder, const FrameRules& rules)
    : moduleFolder(folder), rules_(rules) {
    if (!baseLibrary.Open(canvora::platform::JoinPath(moduleFolder, kBaseFileName)))
        support::RaiseFailure(support::kBaseMissing);
    // A library that lacks a function is not the base we expect: refuse it
    // here rather than call through a null pointer in a run.
    if (!BindBaseFunctions(baseLibrary, base)) support::RaiseFailure(support::kBaseMissing);
}

template <typename RunContext>
PainterFrame<RunContext>::~PainterFrame() {
    // The derived parts are already destroyed here, so an override of Clear can no longer run;
    // whatever a derived class adds has to be released by its own members or destructor.
    PainterFrame::Clear();
}

template <typename RunContext>
int PainterFrame<RunContext>::Progress() {
    // Until Setup has kept the cancel word, the pointer in the record stands in for it.
    return ReportProgress(*record, percent, cancel ? cancel : record->cancel);
}

template <typename RunContext>
void PainterFrame<RunContext>::Clear() {
    profile.reset();
    // The material record belongs to base, so both pointers to it are dropped and nothing is
    // freed.
    context.materialData = materialData = nullptr;
}

template <typename RunContext>
double PainterFrame<RunContext>::GetValue(int slider, const char* section, const char* key) const {
    // Checked before the profile is looked at, so the check happens even when no profile is open
    // and the value is 0.
    RequireDeclared(DeclaredTables(), section, key, false);
    return profile ? profile->GetSliderValue(slider, section, key, rules_.anchors) : 0.0;
}

template <typename RunContext>
double PainterFrame<RunContext>::GetClamped(int slider, const char* section, const char* key, double minimum,
                                            double maximum) const {
    return ClampedValue(GetValue(slider, section, key), minimum, maximum);
}

template <typename RunContext>
int PainterFrame<RunContext>::GetCurve(CurveTable* out, const char* section, const char* key, int slider,
                                       int kind) const {
    RequireDeclared(DeclaredTables(), section, key, true);
    // Tuned before the fill, so that the generation's own settings are in the record by the time
    // its table is built.
    if (out) TuneCurve(out);
    // Without an open profile the read still goes through GetCurve, on one empty resource kept for
    // later calls.
    static const ProfileResource empty;
    return (profile ? *profile : empty).GetCurve(out, section, key, slider, kind, rules_.anchors);
}

template <typename RunContext>
int PainterFrame<RunContext>::Setup() {
    // Must come first: the sizes below are read through record->image with no null test of their
    // own.
    CheckPaintRecord(*record);
    cancel = record->cancel;
    profile = std::make_unique<ProfileResource>(&CanvoraFindResource, painterName.c_str(), "PRO");
    RunSettings& run = context;
    run.cancel = cancel;
    run.outputWidth = AtLeastSmallest(record->outWidth);
    run.outputHeight = AtLeastSmallest(record->outHeight);
    // The canvas takes its size from the caller's picture, the same one Exe scales the finished
    // canvas into; the output size is kept apart from it.
    const int w = AtLeastSmallest(record->image->width);
    const int h = AtLeastSmallest(record->image->height);
    run.canvasWidth = w;
    run.canvasHeight = h;
    // Squared as doubles because w * w no longer fits an int from 46341 on. Sides of 300 and 400
    // give 500; a fraction is cut off.
    run.diagonal = static_cast<int>(std::sqrt(double(w) * w + double(h) * h));
    return 1;
}

template <typename RunContext>
SharedScript PainterFrame<RunContext>::ReadSharedScript() {
    RunSettings& run = context;
    // These values stand when there is no script; with one, ImageID and the five sliders are read
    // again below.
    run.ImageID = 1;
    run.Touch = run.Color = run.Deform = run.Focus = run.Base = 50;
    run.userFocusCount = 0;
    SharedScript shared;
    const char* script = record->Script;
    // An empty script counts as none, just like a null one.
    shared.given = script && *script;
    if (!shared.given) return shared;
    ScriptReader reader;
    run.ImageID = reader.GetInt(script, "ImageID=", rules_.lowestImageID, INT_MAX, 777);
    shared.material = reader.GetInt(script, "Material=", 0, 19, 0);
    run.Base = reader.GetInt(script, "Base=", 0, 100, 50);
    run.Touch = reader.GetInt(script, "Touch=", 0, 100, 50);
    run.Color = reader.GetInt(script, "Color=", 0, 100, 50);
    run.Deform = reader.GetInt(script, "Deform=", 0, 100, 50);
    run.Focus = reader.GetInt(script, "Focus=", 0, 100, 50);
    // The limit is one less than the size of the buffer, which leaves room for the terminating
    // zero.
    reader.GetString(script, "FocusLoop=", shared.focusLoop, SharedScript::kLongestFocusLoop, "", false);
    return shared;
}

// Call it after Setup has set the canvas size and ReadSharedScript has set ImageID, since the
// focus points and the seed depend on them.
template <typename RunContext>
void PainterFrame<RunContext>::SettleRun(const MaterialData* material, const char* focusLoop) {
    RunSettings& run = context;
    run.materialData = materialData = material;
    run.userFocusCount = DecodeFocusLoop(base, focusLoop, run.canvasWidth, run.canvasHeight, run.userFocus);
    SetRandomSeed(run.ImageID);
}

template <typename RunContext>
int PainterFrame<RunContext>::Exe(KaParam* caller) {
    // Reset before anything can fail, so that a failure box does not show the previous run's step
    // and Progress does not read the previous caller's cancel word.
    stepIndex = kNoRun;
    percent = 0;
    cancel = nullptr;
    NameOperation("Exe");
    try {
        // A null record ends in the handler below like other failures: a box with code -2 and step
        // -2, then 0.
        if (!caller) support::RaiseFailure(support::kBadParameters);
        Clear();
        param = *caller;
        record = &param;
        stepIndex = kPreparing;
        // A 0 from Setup skips the steps and the copy back but still goes through the final report
        // and Clear.
        int outcome = Setup();
        if (outcome) {
            stepIndex = 0;
            percent = 0;
            outcome = RunSteps(stepCount, [this] { return Step(); }, [this] { return Progress(); });
        }
        // A cancel that came after the last report (or before a program
        // without steps) still leaves the caller's picture alone.
        if (outcome && CancelRequested(cancel)) outcome = 0;
        // A painting that cannot reach the caller's picture is a failed run.
        if (outcome &&
            !IMAGE_Scale(record->image, FinishedCanvas(), nullptr, nullptr, rules_.finishScaling, BOUND_CLAMP))
            support::RaiseFailure(support::kUnknownFailure);
        // Reached by cancelled runs too. The answer of this last report is ignored, because the
        // outcome is already settled.
        percent = 100;
        Progress();
        Clear();
        return outcome;
    } catch (...) {
        // Called inside the handler, where the failure is still the current exception, and before
        // Clear, so caption and tag are taken from the run that failed.
        ShowFailureBox(FailureCaption(), support::CurrentFailureCode(), stepIndex, FailureTag());
    }
    // Only failed runs get here; the others cleared and returned inside the try block.
    Clear();
    return 0;
}

}  // namespace canvora::engine
