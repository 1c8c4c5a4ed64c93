// The default Form step: a cardioid bulge whose amplitude grows with the
// Deform slider, warping the canvas and then the label and focus planes
// through the same mesh.
#include <algorithm>

#include "engine1/expert_base1.h"
#include "engine1/form/form_mesh.h"
#include "engine1/profile/interpolate_slider.h"

namespace canvora::engine1 {

double ExpertBase1::CardioidAmplitude(int deform) {
    return std::max(0.0, InterpolateSlider(0, 0.03, 0.06, deform));
}

int ExpertBase1::Form(int target) {
    if (context.Deform <= 0) return 1;
    FormMesh mesh(&context, 1.0);
    if (!mesh.Valid()) return 0;
    ProgressSpan progress(*this, target, 3);
    mesh.Cardioid(CardioidAmplitude(context.Deform), 0, 0.5);
    if (!progress.Advance()) return 0;
    if (!mesh.WarpCanvas(context.canvas, context.work) || !progress.Advance()) return 0;
    if (!mesh.WarpPlanes(context.labelPlane, context.focusPlane, context.work) || !progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::engine1
