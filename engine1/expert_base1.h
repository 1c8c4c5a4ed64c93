// The painter object every skill-1 (.ka1) painter module holds exactly one
// of, and the contract a skill-1 painter class fulfils.
//
// Shared rules of the skill-1 engine:
// - A run is one call of Entry on the caller's thread: Exe copies the host's
//   KaParam, runs Setup and the painter's steps, and copies the canvas into
//   the caller's image only when every step ran and no cancel came. The
//   caller's record is never written.
// - Failures inside a run are integer codes raised as failures (-1 out of
//   memory, -2 bad parameters, -999 anything else); Exe catches them, shows
//   a warning box captioned "KA5 (Skill 1)" with the step index, and returns 0.
// - Every step takes its progress target T in percent and returns 1 (go on)
//   or 0 (stop): with k sub-steps it moves the percent toward T in k equal
//   integer parts (ProgressSpan1), reporting after each, and returns 0 as
//   soon as a report finds the cancel word set. A step with nothing to do
//   returns 1 at once.
// - Every number a step uses is a function of one slider through three
//   anchors at 10, 50 and 90 (profile/interpolate_slider.h).
// - All randomness of a run comes from the process-wide generator, seeded
//   with ImageID by Setup, and from noise fields seeded with ImageID
//   (noise/ground_noise.h): the same picture, settings and ImageID paint the
//   same bytes, ImageID 0 included.
#pragma once

#include <memory>
#include <string>

#include "base/base_api.h"
#include "engine/frame/painter_slot.h"
#include "engine/frame/progress_span.h"
#include "engine1/paint_context1.h"
#include "imaging/image.h"
#include "platform/loaded_module.h"
#include "records/ka_param.h"

namespace canvora::engine {
class ProfileResource;
struct CurveTable;
}  // namespace canvora::engine

namespace canvora::engine1 {

inline constexpr const char* kSkill1Caption = "KA5 (Skill 1)";

class ExpertBase1 : public engine::ModulePainter {
public:
    // Binds Base.dl from moduleFolder; raises -3 when it is missing or lacks
    // one of the ten functions (the module slot catches it: no painter).
    explicit ExpertBase1(const std::string& moduleFolder);
    ~ExpertBase1() override;
    ExpertBase1(const ExpertBase1&) = delete;
    ExpertBase1& operator=(const ExpertBase1&) = delete;

    // One painting run: 1 when painted and copied back, 0 when cancelled or failed.
    int Exe(KaParam* param) override;
    // Frees the profile and the four working images; safe to call again.
    // Painters with members of their own extend it.
    virtual void Clear();
    // Checks the record, reads the script and the profile, asks base for the
    // resolution, the material and the focus points, builds the working
    // images and seeds the generator. 1 to run the steps, 0 to end the run;
    // raises -2 for a bad record.
    virtual int Setup();
    // One step of the painter's program: runs the step at the step index with
    // its target, advances the index, returns the step's result. Painters
    // declare their program as a table (step_program1.h) rather than write it.
    virtual int Step() { return 1; }

    // The engine's default steps (steps/), each taking its progress target:
    // the canvas conditioned by the input filters; reduced to 64 low colours
    // with a label plane and the palette in the context; the focus plane made
    // from the label plane, the Focus slider and the user's focus points.
    // 1 to go on, 0 to stop (cancelled, or an object that cannot work).
    virtual int GateIn(int target);
    virtual int Low(int target);
    virtual int Focus(int target);

    // Reports the percent; 1 to go on, 0 when the caller asked to cancel.
    int Progress();

    // Profile value of key in section at slider 0..100: a plain key, or
    // its anchors "<-4>", "<0>", "<4>" at 10, 50, 90 (a missing one counts 0).
    double GetValue(int slider, const char* section, const char* key) const;
    // GetValue limited to [minimum, maximum]; not a number gives the minimum.
    double GetClamped(int slider, const char* section, const char* key, double minimum, double maximum) const;
    // Fills out from the profile curve "key V1".."key V4" at the slider and
    // builds its table. Returns 1.
    int GetCurve(engine::CurveTable* out, const char* section, const char* key, int slider, int kind) const;

    const std::string& PainterName() const { return painterName; }
    int StepIndex() const { return stepIndex; }
    int Percent() const { return percent; }
    PaintContext1& Context() { return context; }

protected:
    // The painter's name (its profile's resource name) and its number of steps.
    void SetProgram(const char* name, int steps) {
        painterName = name;
        stepCount = steps;
    }

    KaParam param{};            // the working copy of the caller's record
    KaParam* record = &param;   // always the copy
    PaintContext1 context;
    std::string moduleFolder;
    std::string painterName = "undefined";  // no profile resource of that name
    int* cancel = nullptr;      // the caller's cancel word (kept by Setup)
    int stepCount = 0;
    int stepIndex = -1;         // -1 while preparing, then the step being run
    int percent = 0;            // 0..100
    const MaterialData* materialData = nullptr;  // owned by base
    std::unique_ptr<engine::ProfileResource> profile;
    std::unique_ptr<Image> canvas, work, focusPlane, labelPlane;
    canvora::platform::LoadedModule baseLibrary;
    BaseFunctions base;

    template <typename>
    friend class engine::ProgressSpan;

private:
    void CreateWorkingImages();
    // Script values and what base derives from them; seeds the generator.
    void ReadScript();
};

// A skill-1 step's progress parts.
using ProgressSpan1 = engine::ProgressSpan<ExpertBase1>;

}  // namespace canvora::engine1
