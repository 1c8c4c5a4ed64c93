// The painter object every skill-2 painter module holds exactly one of, and
// the contract a painter class fulfils.
//
// Shared rules of the engine:
// - A run is one call of Entry on the caller's thread: Exe copies the host's
//   KaParam, runs Setup and the painter's steps, and copies the front canvas
//   into the caller's image only when every step ran. The caller's record is
//   never written.
// - Failures inside a run are integer codes raised as ka2 failures (-1 out of
//   memory, -2 bad parameters, -999 anything else); Exe catches them, shows a
//   warning box captioned with the painter's name, and returns 0.
// - Phases report progress through Progress and return 0 at once when it
//   returns 0 (the caller asked to cancel).
// - Everything a run creates belongs to the painter object and is released by
//   Clear at the end of the run.
#pragma once

#include <memory>
#include <string>

#include "base/base_api.h"
#include "engine/frame/painter_slot.h"
#include "engine/frame/progress_span.h"
#include "engine2/paint_context.h"
#include "imaging/image.h"
#include "platform/loaded_module.h"
#include "records/ka_param.h"

namespace canvora::engine {
class ColorDistance;
class ProfileResource;
struct CurveTable;
}  // namespace canvora::engine

namespace canvora::engine2 {

class Abstract;
class ColorCorrector;
class FormDeformer;
class MaterialPass;

class ExpertBase : public engine::ModulePainter {
public:
    // Binds Base.dl from moduleFolder; raises -3 when it is missing or lacks
    // one of the ten functions.
    explicit ExpertBase(const std::string& moduleFolder);
    ~ExpertBase() override;
    ExpertBase(const ExpertBase&) = delete;
    ExpertBase& operator=(const ExpertBase&) = delete;

    // One painting run: 1 when completed, 0 when cancelled or failed.
    int Exe(KaParam* param) override;
    // Releases everything the run created; painters with objects of their own extend it.
    virtual void Clear();
    // Checks the record, creates the canvases and fills the context.
    virtual void Setup();
    // One step of the painter's program: reads stepIndex, runs that step
    // with its progress target, increments the counter; 0 stops the run.
    // Painters declare their program as a table that StepProgram runs
    // (step_program.h) rather than writing this.
    virtual int Step() { return 1; }

    // Reports the current percent; 1 to go on, 0 when the caller asked to cancel.
    int Progress();

    // The default phases every painter's program calls. Each takes its
    // progress target in percent, sets its tag, reads its profile section,
    // reports its parts and returns 1 when done, 0 to stop the run.
    // Analysis of the source (section "Abstract", Focus slider), with the cache.
    virtual int Abstract(int target);
    // Deformation of the picture through the form mesh (section "Form", Deform slider).
    virtual int Form(int target);
    // Directional filter and focus plane (section "Low", Touch slider).
    virtual int Filter(int target);
    // Colour correction (section "Color"); apply 0 only configures the corrector.
    virtual int Color(int target, int apply);
    // Detail along colour edges (section "Detail").
    virtual int Detail(int target);
    // Material texture over the picture (section "Material").
    virtual int Material(int target);

    // Profile values of the run at a slider position 0..100 (0 when missing).
    double GetValue(int slider, const char* section, const char* key) const;
    // GetValue limited to [minimum, maximum]; not a number gives the minimum.
    double GetClamped(int slider, const char* section, const char* key, double minimum, double maximum) const;
    // Fills out from the curve "key V1".."key V4" at the slider and builds its table. Returns 1.
    int GetCurve(engine::CurveTable* out, const char* section, const char* key, int slider, int kind) const;

    const std::string& PainterName() const { return painterName; }
    int StepIndex() const { return stepIndex; }
    int Percent() const { return percent; }
    PaintContext& Context() { return context; }

protected:
    // The Material phase's texture (section "Material", Base slider) on the
    // front canvas, only on the pixels of region index regionIndex when it is
    // 0 or more. Without a texture it only moves the percent; with one it
    // names itself by tag first (null: keeps the tag).
    int LayMaterial(int target, const char* tag, int regionIndex);
    // The texture of section "Material" (Base slider) laid by pass on canvas
    // in place, only on the pixels of region index regionIndex when it is 0
    // or more: the Material phases and canvases prepared with the material.
    void TextureCanvas(MaterialPass& pass, Image* canvas, int regionIndex);

    // Paints a step program of this many steps under this name (profile and
    // caption); StepProgram calls it with the size of the painter's table.
    void SetProgram(const char* name, int steps) {
        painterName = name;
        stepCount = steps;
    }

    KaParam param{};              // the working copy of the caller's record
    KaParam* record = &param;     // always the copy
    PaintContext context;
    std::string moduleFolder;
    std::string painterName = "undefined";
    int* cancel = nullptr;        // the caller's cancel word (kept by Setup)
    int stepCount = 0;
    int stepIndex = -2;         // -2 no run, -1 in Setup, k in step k
    int percent = 0;              // 0..100
    const MaterialData* materialData = nullptr;  // owned by base
    std::unique_ptr<engine::ProfileResource> profile;
    std::unique_ptr<engine::ColorDistance> colorDistance;
    std::unique_ptr<engine2::Abstract> abstract;
    std::unique_ptr<ColorCorrector> colorCorrector;
    std::unique_ptr<FormDeformer> formDeformer;
    std::unique_ptr<Image> canvasA, canvasB, focusImage, regionImage, analysisImage;
    // Base stroke constants (a painter may replace them in its constructor).
    int lowerStrokeSize = 200;
    int referenceStrokeSize = 400;
    double strokeExponent = 2.0;
    canvora::platform::LoadedModule baseLibrary;
    BaseFunctions base;

    template <typename>
    friend class engine::ProgressSpan;

private:
    void ReadScript();
    int BaseStrokeSize() const;
};

}  // namespace canvora::engine2
