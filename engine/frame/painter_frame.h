// The painter object's frame, the same in both generations: what a painter
// module's one object holds and does around its painter's steps.
//
// Rules of a run (one call of Entry, on the caller's thread):
// - Exe copies the caller's record and never writes the caller's record;
//   Setup checks it, opens the painter's profile and fills the context; the
//   painter's steps run one at a time with a report after each; the finished
//   canvas reaches the caller's picture only when every step ran and no
//   cancel came; a final report at 100 follows on every way out but a failure.
// - Failures are integer codes raised as failures (-1 out of memory, -2 bad
//   parameters, -999 anything else). Exe catches them, shows the warning box
//   with the step index (and, in a generation that names its operations, the
//   tag) and returns 0. The step index is -2 before the record is copied, -1
//   in Setup and k in step k.
// - Everything a run creates belongs to the painter object and is released by
//   Clear, at the start and at the end of every run.
// - Steps report progress through Progress (ProgressSpan cuts a step into
//   parts) and return 0 at once when it returns 0.
//
// A generation derives PainterFrame<ItsContext> (its context derives from
// RunSettings) and adds only what truly differs: its working images, its
// script keys, its caption and tag, its slider anchors and its copy back.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "base/base_api.h"
#include "engine/frame/painter_slot.h"
#include "engine/frame/progress_span.h"
#include "engine/frame/run_settings.h"
#include "engine/profile/profile_resource.h"
#include "engine/profile/section_reader.h"
#include "platform/loaded_module.h"
#include "records/ka_param.h"

class Image;

namespace canvora::engine {

struct CurveTable;

// What differs between the generations in the frame's own work.
struct FrameRules {
    AnchorRule anchors;     // where a profile's slider anchors sit
    int lowestImageID;      // the script's ImageID range starts here
    int finishScaling;      // IMAGE_Scale flags of the copy into the caller's picture
};

// The keys every script gives both generations; each generation reads its
// own keys from the same text.
struct SharedScript {
    static constexpr int kLongestFocusLoop = 255;
    bool given = false;     // the record carried a script text
    int material = 0;       // 0..19
    char focusLoop[kLongestFocusLoop + 1] = {};
};

template <typename RunContext>
class PainterFrame : public ModulePainter {
public:
    // Binds Base.dl from moduleFolder; raises -3 when it is missing or lacks
    // one of the ten functions (the module slot catches it: no painter).
    PainterFrame(const std::string& moduleFolder, const FrameRules& rules);
    ~PainterFrame() override;
    PainterFrame(const PainterFrame&) = delete;
    PainterFrame& operator=(const PainterFrame&) = delete;

    // One painting run: 1 when painted and copied back, 0 when cancelled or failed.
    int Exe(KaParam* param) final;
    // Releases everything the run created; safe to call again. Generations
    // and painters with objects of their own extend it.
    virtual void Clear();
    // Checks the record (-2 when it cannot be painted), keeps the cancel word,
    // opens the profile and sets the context's sizes; generations extend it
    // with their working images and script. 1 to run the steps, 0 to end the run.
    virtual int Setup();
    // One step of the painter's program (step_program.h runs a table of rows).
    virtual int Step() { return 1; }

    // Reports the current percent; 1 to go on, 0 when the caller asked to cancel.
    int Progress();

    // Profile value of key in section at slider 0..100: a plain key, or its
    // anchors "<-4>", "<0>", "<4>" where the generation puts them (a missing
    // value reads 0).
    double GetValue(int slider, const char* section, const char* key) const;
    // GetValue limited to [minimum, maximum]; not a number gives the minimum.
    double GetClamped(int slider, const char* section, const char* key, double minimum, double maximum) const;
    // Fills out from the curve "key V1".."key V4" at the slider and builds its table. Returns 1.
    int GetCurve(CurveTable* out, const char* section, const char* key, int slider, int kind) const;
    // A table of a profile section read whole at the slider (pass: the
    // number of a numbered section), by the one section reader
    // (engine/profile/section_reader.h), with the generation's anchors.
    template <typename Record>
    Record Read(const RecordKeys<Record>& keys, int slider, int pass = 0) const {
        Record record = ReadSection(profile.get(), keys, slider, pass, rules_.anchors);
        for (const ProfileKey& key : keys.keys)
            if (key.IsCurve()) TuneCurve(static_cast<CurveTable*>(key.member.in(&record)));
        return record;
    }
    // The tables a run of this painter reads: the direct readers above show
    // the debug box "Undeclared profile key" for a key none of them declares
    // (a typo). A painter's program gives its own (step_program.h); a
    // generation gives its phases' for a painter without one.
    virtual std::span<const SectionKeys* const> DeclaredTables() const { return {}; }

    const std::string& PainterName() const { return painterName; }
    int StepIndex() const { return stepIndex; }
    int Percent() const { return percent; }
    RunContext& Context() { return context; }

protected:
    static constexpr int kNoRun = -2;
    static constexpr int kPreparing = -1;

    // The painter's name (profile resource and, in skill 2, caption) and its
    // number of steps; StepProgram sets them from the painter's table.
    void SetProgram(const char* name, int steps) {
        painterName = name;
        stepCount = steps;
    }
    // Reads ImageID, the five sliders, Material and FocusLoop into the
    // context (defaults without a script); the generation reads its own keys.
    SharedScript ReadSharedScript();
    // Keeps the run's material record, decodes the user's focus points on
    // the canvas and seeds the process-wide generator with ImageID.
    void SettleRun(const MaterialData* material, const char* focusLoop);

    // What the generation copies into the caller's picture after the last step.
    virtual const Image* FinishedCanvas() const = 0;
    // The warning box's caption and, where the generation names operations, its tag.
    virtual std::string FailureCaption() const = 0;
    virtual const char* FailureTag() const { return nullptr; }
    // Names the operation under way, where the generation keeps a tag.
    virtual void NameOperation(const char*) {}
    // Makes the back canvas the front, where the generation has two.
    virtual void FlipCanvases() {}
    // Sets what a generation's curve records carry besides the profile's values.
    virtual void TuneCurve(CurveTable*) const {}

    KaParam param{};             // the working copy of the caller's record
    KaParam* record = &param;    // always the copy
    RunContext context;
    std::string moduleFolder;
    std::string painterName = "undefined";  // no profile resource of that name
    int* cancel = nullptr;       // the caller's cancel word (kept by Setup)
    int stepCount = 0;
    int stepIndex = kNoRun;
    int percent = 0;             // 0..100
    const MaterialData* materialData = nullptr;  // owned by base
    std::unique_ptr<ProfileResource> profile;
    canvora::platform::LoadedModule baseLibrary;
    BaseFunctions base;

    template <typename>
    friend class ProgressSpan;

private:
    FrameRules rules_;
};

}  // namespace canvora::engine
