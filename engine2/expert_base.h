// The painter object every skill-2 painter module holds exactly one of, and
// the contract a painter class fulfils. The run's rules (record copy, steps,
// reports, cancel, failures, Clear) are the frame's, engine/frame/painter_frame.h;
// skill 2 adds the two canvases with a front and a back, the analysis of
// the source, the default phases and a warning box that names the painter
// and the operation under way (the tag).
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/frame/painter_frame.h"
#include "engine2/paint_context.h"
#include "engine2/passes/dry_brush.h"
#include "imaging/image.h"

namespace canvora::engine {
class ColorDistance;
}  // namespace canvora::engine

namespace canvora::engine2 {

class Abstract;
class KaMask;
struct MaskKeys;
struct MergeParams;
struct RegionParts;
class ColorCorrector;
class FormDeformer;
class MaterialPass;

class ExpertBase : public engine::PainterFrame<PaintContext> {
public:
    // Binds Base.dl from moduleFolder; raises -3 when it is missing or lacks
    // one of the ten functions.
    explicit ExpertBase(const std::string& moduleFolder);
    ~ExpertBase() override;

    // Releases everything the run created; painters with objects of their own extend it.
    void Clear() override;
    // Checks the record, creates the canvases and fills the context.
    int Setup() override;
    // Where skill 2's profile anchors sit: sliders 0, 50 and 100.
    static constexpr engine::AnchorRule kAnchors = engine::AnchorsAtEnds;
    // The tables of the engine's phases (profile_keys.h), for a painter without a program.
    std::span<const engine::SectionKeys* const> DeclaredTables() const override;

    // The default phases every painter's program calls. Each takes its
    // progress target in percent, sets its tag, reads its profile section,
    // reports its parts and returns 1 when done, 0 to stop the run. Phases
    // are not virtual: a program names the phase it runs (step_program.h).
    // Analysis of the source (section "Abstract", Focus slider), with the cache.
    int Abstract(int target);
    // Deformation of the picture through the form mesh (section "Form", Deform slider).
    int Form(int target);
    // Directional filter and focus plane (section "Low", Touch slider).
    int Filter(int target);
    // Colour correction (section "Color"); apply 0 only configures the corrector.
    int Color(int target, int apply);
    // Detail along colour edges (section "Detail").
    int Detail(int target);
    // Material texture over the picture (section "Material").
    int Material(int target);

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
    // The dry brush as a step (its runs and contrast read by the painter):
    // filters the front canvas into the back one, moves the percent to
    // target and reports; the back canvas becomes the front one only when
    // the report goes through (0 when cancelled).
    int DryBrushStep(int target, const LevelTable& contrast, const DryBrushRuns& runs);
    // When the "ValidColors" curve of section "Mask" counts: never, when its
    // V4 is above 0, or when it reaches its last entry.
    enum class ValidColorsRule { Ignored, WhenV4Positive, WhenLastEntrySet };
    // The first part of every region mask step: regions reformed from the
    // front canvas into the back one by the focus bands parts (RegionPartsOf
    // the keys, or a painter's adjusted copy), the keys' border smoothing,
    // the palette's merge stage when merge is given and the keys' valid
    // colours by rule. Returns what Reform returns.
    int ReformRegions(KaMask& regions, const MaskKeys& keys, const RegionParts& parts, const MergeParams* merge,
                       ValidColorsRule rule);

    // Skill 2's frame rules: the front canvas goes back as it is, the
    // warning box is captioned with the painter's name and names the tag.
    const Image* FinishedCanvas() const override { return context.Front(); }
    std::string FailureCaption() const override { return painterName; }
    const char* FailureTag() const override { return context.tag; }
    void NameOperation(const char* name) override { context.SetTag(name); }
    void FlipCanvases() override { context.Flip(); }

    std::unique_ptr<engine::ColorDistance> colorDistance;
    std::unique_ptr<engine2::Abstract> abstract;
    std::unique_ptr<ColorCorrector> colorCorrector;
    std::unique_ptr<FormDeformer> formDeformer;
    std::unique_ptr<Image> canvasA, canvasB, focusImage, regionImage, analysisImage;
    // Base stroke constants (a painter may replace them in its constructor).
    int lowerStrokeSize = 200;
    int referenceStrokeSize = 400;
    double strokeExponent = 2.0;

private:
    void ReadScript();
    int BaseStrokeSize() const;
};

}  // namespace canvora::engine2

// The frame's members are made once, in expert_base.cpp.
extern template class canvora::engine::PainterFrame<canvora::engine2::PaintContext>;
