// The base of the brush painters: ExpertBase with the run's region mask and
// the phases their step programs call besides the default ones. A brush
// painter derives from StepProgram<ItsClass, StrokeExpert>, which counts its
// brush passes from the Brush rows of its program: every pass reads the
// front canvas and paints the back one, and the canvas flips once, after
// the last pass.
//
// These phases set no tag of their own: the warning box of a failed run
// names the step the program's row named.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/profile/program_reads.h"
#include "engine2/expert_base.h"
#include "engine2/mask/ka_mask.h"
#include "engine2/phase_reads.h"
#include "engine2/strokes/brush_keys.h"
#include "engine2/strokes/mask_keys.h"
#include "engine2/strokes/shading_keys.h"
#include "engine2/strokes/stroke_renderer.h"

namespace canvora::engine2 {

class StrokeExpert : public ExpertBase {
public:
    explicit StrokeExpert(const std::string& moduleFolder);
    ~StrokeExpert() override;

    // ExpertBase's Setup, then the pass counter at 0, a new region mask and
    // a new stroke renderer.
    int Setup() override;
    // Deletes the region mask and the stroke renderer, then ExpertBase's
    // Clear. A run that went through every step with fewer brush passes
    // than the painter's number shows the debug box "Brush passes %d of %d":
    // its strokes were never flipped to the front.
    void Clear() override;

    // The region mask (section "Mask", Touch slider): the index map of the
    // front canvas in "Partition" focus bands, measured. The canvases do not change.
    int Mask(int target);
    // Paints every region of the mask with its mean colour onto the back
    // canvas, the underlay the brush passes paint over.
    int PrepareCanvas(int target);
    // One brush pass with the brush resource name (section "Brush<pass>",
    // Touch slider, the pass counted from 1 in call order): sets the
    // renderer up and calls Stroke. The last pass flips the canvas; a call
    // beyond the number of passes shows "Bad Stroke Call" and stops the run.
    int Brush(int target, const char* name);
    // Paints the strokes of the pass Brush has set up (the renderer's
    // Prepare, then Paint); painters with a stroke of their own replace it.
    virtual void Stroke();
    // Lights the front canvas as a relief rising from the region borders
    // (section "Shading", Touch slider).
    int Shading(int target);
    // The material texture on the mask's background region only (section
    // "Material", Base slider).
    int MaterialMasked(int target);

    int NumberOfPasses() const { return numberOfPasses; }
    int PassCounter() const { return passCounter; }
    // The run's region mask (null outside a run).
    KaMask* RegionMask() const { return mask.get(); }
    // The run's stroke renderer (null outside a run).
    StrokeRenderer* Renderer() const { return renderer.get(); }

    // Canvases the brush passes can paint over instead of the region fill,
    // phases of the painters' programs: each prepares the back canvas, moves
    // the percent to target and reports (its result is the report's).
    // White paper.
    int WhiteCanvas(int target);
    // The chosen material's paper colour, white without a material record.
    int MaterialPaperCanvas(int target);
    // A copy of the front canvas: the strokes go over the picture itself.
    int PictureCanvas(int target);

protected:
    // Plain paper of one colour.
    int PaperCanvas(int target, int red, int green, int blue);

    // The run's mask and renderer; raise -999 outside a run.
    KaMask& Regions() const;
    StrokeRenderer& Strokes() const;

    int numberOfPasses = 0;  // the Brush rows of the painter's program
    int passCounter = 0;     // brush passes of this run so far
    std::unique_ptr<KaMask> mask;
    std::unique_ptr<StrokeRenderer> renderer;
};

// The focus bands of the mask's keys: "Partition" bands, each with its
// "Fmax<i>" (256 below 1 or with one band), "Colors<i>", "MinDiff<i>",
// "Merge<i>" and "Protect<i>".
RegionParts RegionPartsOf(const MaskKeys& keys);

// The tables each of StrokeExpert's phases reads, and ExpertBase's.
template <typename Painter>
std::vector<engine::PhaseReads<Painter>> EnginePhaseReads(const StrokeExpert*) {
    std::vector<engine::PhaseReads<Painter>> phases = EnginePhaseReads<Painter>(static_cast<const ExpertBase*>(nullptr));
    phases.insert(phases.end(), {
                                    {&StrokeExpert::Mask, {&kMaskKeys}},
                                    {&StrokeExpert::Brush, {&kBrushKeys, &kBrushCurveKeys}},
                                    {&StrokeExpert::Shading, {&kShadingKeys}},
                                    {&StrokeExpert::MaterialMasked, {&kMaterialKeys}},
                                });
    return phases;
}

}  // namespace canvora::engine2
