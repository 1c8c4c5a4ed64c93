// The painter object every skill-1 (.ka1) painter module holds exactly one
// of, and the contract a skill-1 painter class fulfils. The run's rules
// (record copy, steps, reports, cancel, failures, Clear) are the frame's,
// engine/frame/painter_frame.h; skill 1 adds:
// - four working images at the canvas size (canvas, work, focus and label
//   planes), the output size's resolution, and the default steps;
// - a warning box captioned "KA5 (Skill 1)" that names the step index only;
// - the copy back scaled (bicubic up, supersampled down), so a picture
//   smaller than 32 pixels comes back at its own size;
// - every number a step uses is a function of one slider through three
//   anchors at 10, 50 and 90 (profile/interpolate_slider.h);
// - all randomness of a run comes from the process-wide generator, seeded
//   with ImageID by Setup, and from noise fields seeded with ImageID
//   (noise/ground_noise.h): the same picture, settings and ImageID paint the
//   same bytes, ImageID 0 included.
// Every step takes its progress target T in percent and returns 1 (go on) or
// 0 (stop): with k sub-steps it moves the percent toward T in k equal integer
// parts (ProgressSpan), reporting after each, and returns 0 as soon as a
// report finds the cancel word set. A step with nothing to do returns 1 at once.
#pragma once

#include <memory>
#include <string>

#include "engine/frame/painter_frame.h"
#include "engine1/paint_context1.h"
#include "engine1/profile/interpolate_slider.h"
#include "imaging/image.h"
#include "platform/resource_table.h"

namespace canvora::engine1 {

inline constexpr const char* kSkill1Caption = "KA5 (Skill 1)";

class ExpertBase1 : public engine::PainterFrame<PaintContext1> {
public:
    // Binds Base.dl from moduleFolder; raises -3 when it is missing or lacks
    // one of the ten functions (the module slot catches it: no painter).
    explicit ExpertBase1(const std::string& moduleFolder);
    ~ExpertBase1() override;

    // Frees the profile and the four working images; safe to call again.
    // Painters with members of their own extend it.
    void Clear() override;
    // Checks the record, reads the script and the profile, asks base for the
    // resolution, the material and the focus points, builds the working
    // images and seeds the generator. 1 to run the steps; raises -2 for a
    // bad record.
    int Setup() override;

    // The engine's default steps (steps/), each taking its progress target:
    // the canvas conditioned by the input filters; reduced to 64 low colours
    // with a label plane and the palette in the context; the focus plane made
    // from the label plane, the Focus slider and the user's focus points;
    // the canvas recoloured through the module's colour map (a module without
    // one stops the run there, with a debug line); Detail has nothing to do.
    // 1 to go on, 0 to stop (cancelled, or an object that cannot work).
    // Steps are not virtual: a program names the step it runs.
    int GateIn(int target);
    int Low(int target);
    int Focus(int target);
    int Form(int target);
    int Color(int target);
    int Detail(int target);
    int GateOut(int target);

    // The amplitude of Form's cardioid at the Deform slider (never below 0).
    static double CardioidAmplitude(int deform);
    // The "Wight" curve of GateOut at the Base slider: the material's weight
    // by focus level, from its low value x 255 in the background down to its
    // high value x 255 in focus.
    static void FillWightCurve(engine::CurveTable* out, int base);

    // Where the steps find the module's resources (its colour map).
    platform::ResourceLookup Resources() const { return resources; }

    // Where skill 1's profile anchors sit: sliders 10, 50 and 90.
    static constexpr engine::AnchorRule kAnchors = &AnchorsAtTenFiftyNinety;

protected:
    const Image* FinishedCanvas() const override { return canvas.get(); }
    std::string FailureCaption() const override { return kSkill1Caption; }
    void TuneCurve(engine::CurveTable* out) const override;

    std::unique_ptr<Image> canvas, work, focusPlane, labelPlane;
    // Where the default steps find the module's resources (its colour map):
    // the module's own table.
    platform::ResourceLookup resources = &CanvoraFindResource;

private:
    void CreateWorkingImages();
    // Script values and what base derives from them; seeds the generator.
    void ReadScript();
};

// A skill-1 step's progress parts.
using ProgressSpan = engine::ProgressSpan<ExpertBase1>;

}  // namespace canvora::engine1

// The frame's members are made once, in expert_base1.cpp.
extern template class canvora::engine::PainterFrame<canvora::engine1::PaintContext1>;
