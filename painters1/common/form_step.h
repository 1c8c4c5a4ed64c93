// The painters' Form steps: a FormMesh over the canvas whose nodes one of
// four families moves, then the canvas and both planes warped through it.
// - focus zoom (Simmo, Brisa, Zolan): nodes pulled by the painter's focus points;
// - cardioid (Harlix from its profile; Ornaly, Nuvar, Jembre, Corvic built in);
// - random by focus (Wyrest, Quenby, Fendal): fractal noise, less where in focus;
// - shear (Dravet): columns slide sideways by their distance from the middle row.
#pragma once

#include <array>
#include <cstdint>

#include "engine/profile/profile_key.h"
#include "engine1/analysis/abstract_focus.h"
#include "engine1/expert_base1.h"

class Image;

namespace canvora::engine1 {
class FormMesh;
}

namespace canvora::painters1 {

// What a profile painter's section "Form" holds.
struct FormKeys {
    double resolution = 1, zoom = 0, maxError = 0;
    double cardioidPow = 0, topCut = 0, cardioidCenter = 0;
};

enum class FormFamily { FocusZoom, Cardioid, RandomByFocus, Shear };

struct FormRecipe {
    FormFamily family;
    bool skipsAtNoDeform = true;  // Deform 0 or less: nothing to do
    // Profile painters: the section "Form" at the Deform slider.
    const engine::RecordKeys<FormKeys>* keys = nullptr;
    bool meshResolutionFromProfile = false;  // "Resolusion" (else 1)
    // Built in: the amplitude (cardioid, noise) or Dravet's divisor as
    // anchors over the Deform slider, with their outer factors.
    std::array<double, 3> anchors{};
    double outerLow = 0.5, outerHigh = 0.5;
    bool notBelowZero = false;  // the amplitude raised to 0 when negative
    bool sharpensAfter = false; // Wyrest: two unsharp passes of strength 7
    // Focus zoom: the zoom limited to these after the slider (maxErr to at least 0.1).
    std::array<double, 2> zoomLimits{};
};

// Moves every node by fractal noise seeded with the mesh's ImageID, scaled by
// amplitude cells and by (255 - table[f]) / 255, f the largest focus around
// the node. 1; 0 (nothing moved) for an invalid mesh or plane.
int RandomByFocus(engine1::FormMesh& mesh, double amplitude, double falloff, const Image* focus,
                  const std::uint8_t* table);
// Slides node x by shift x ((distance from the middle row) / middle)^power,
// opposite ways above and below. 1; 0 for an invalid mesh.
int Shear(engine1::FormMesh& mesh, double power, int shift);

// The step (target T); points: the painter's focus points (focus zoom).
// 1 to go on (also when skipped), 0 when cancelled or when the mesh, a warp
// or Wyrest's sharpening refuses the images (the sharpening with a debug
// line); raises -1 without memory.
int FormStep(engine1::ExpertBase1& painter, int target, const FormRecipe& r, engine1::FocusPoints* points = nullptr);

// The focus zoom's zoom as the step takes it (limited after the slider).
double LimitedZoom(const FormRecipe& r, double zoom);
// Dravet's shift for a canvas: -(shorter side / divisor).
int ShearShift(const FormRecipe& r, int deform, int width, int height);

extern const engine::RecordKeys<FormKeys> kSimmoFormKeys, kBrisaFormKeys, kZolanFormKeys, kHarlixFormKeys;
extern const FormRecipe kSimmoForm, kBrisaForm, kZolanForm, kHarlixForm, kOrnalyForm, kNuvarForm, kJembreForm,
    kCorvicForm, kWyrestForm, kQuenbyForm, kFendalForm, kDravetForm;

}  // namespace canvora::painters1
