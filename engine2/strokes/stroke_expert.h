// The base of the brush painters: ExpertBase with the run's region mask and
// the phases their step programs call besides the default ones. A brush
// painter derives from StepProgram<ItsClass, StrokeExpert>, sets its number
// of brush passes in its constructor and calls Brush exactly that many times:
// every pass reads the front canvas and paints the back one, and the canvas
// flips once, after the last pass.
//
// These phases set no tag of their own: the warning box of a failed run
// names the step the program's row named.
#pragma once

#include <memory>
#include <string>

#include "engine2/expert_base.h"
#include "engine2/mask/ka_mask.h"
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
    virtual int Mask(int target);
    // Paints every region of the mask with its mean colour onto the back
    // canvas, the underlay the brush passes paint over.
    virtual int PrepareCanvas(int target);
    // One brush pass with the brush resource name (section "Brush<pass>",
    // Touch slider, the pass counted from 1 in call order): sets the
    // renderer up and calls Stroke. The last pass flips the canvas; a call
    // beyond the number of passes shows "Bad Stroke Call" and stops the run.
    virtual int Brush(int target, const char* name);
    // Paints the strokes of the pass Brush has set up (the renderer's
    // Prepare, then Paint); painters with a stroke of their own replace it.
    virtual void Stroke();
    // Lights the front canvas as a relief rising from the region borders
    // (section "Shading", Touch slider).
    virtual int Shading(int target);
    // The material texture on the mask's background region only (section
    // "Material", Base slider).
    virtual int MaterialMasked(int target);

    int NumberOfPasses() const { return numberOfPasses; }
    int PassCounter() const { return passCounter; }
    // The run's region mask (null outside a run).
    KaMask* RegionMask() const { return mask.get(); }
    // The run's stroke renderer (null outside a run).
    StrokeRenderer* Renderer() const { return renderer.get(); }

protected:
    // The focus bands of section at the slider: "Partition" (1..8) bands,
    // each with "Fmax<i>" (256 below 1 or with one band), "Colors<i>"
    // (2..32), "MinDiff<i>", "Merge<i>" and "Protect<i>" (i from 1).
    RegionParts ReadRegionParts(const char* section, int slider) const;

    // Canvases the brush passes can paint over instead of the region fill,
    // for painters' own PrepareCanvas: each prepares the back canvas, moves
    // the percent to target and reports (its result is the report's).
    // White paper.
    int WhiteCanvas(int target);
    // The chosen material's paper colour, white without a material record.
    int MaterialPaperCanvas(int target);
    // A copy of the front canvas: the strokes go over the picture itself.
    int PictureCanvas(int target);
    // Plain paper of one colour.
    int PaperCanvas(int target, int red, int green, int blue);

    // The run's mask and renderer; raise -999 outside a run.
    KaMask& Regions() const;
    StrokeRenderer& Strokes() const;

    int numberOfPasses = 0;  // set by the painter class
    int passCounter = 0;     // brush passes of this run so far
    std::unique_ptr<KaMask> mask;
    std::unique_ptr<StrokeRenderer> renderer;
};

}  // namespace canvora::engine2
