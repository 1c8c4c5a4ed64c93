// The Form phase: bends the picture through the form mesh (section "Form",
// Deform slider). Deform 0 leaves everything, even the tag, as it was; any
// other value resamples canvas A into canvas B, which becomes the front.
#include "engine2/expert_base.h"
#include "engine2/form/form_deformer.h"
#include "engine2/phases/form_keys.h"
#include "engine2/progress_span.h"

namespace canvora::engine2 {

int ExpertBase::Form(int target) {
    ProgressSpan span(*this, target, 3);
    const int slider = context.Deform;
    if (slider <= 0) {
        span.Finish();
        return 1;
    }
    context.SetTag("Form");
    const FormKeys k = Read(kFormKeys, slider);

    FormDeformer& mesh = *formDeformer;
    mesh.Reset();
    if (k.zoom != 0) mesh.Zoom(k.zoom);
    if (k.cardioid != 0) mesh.Cardioid(k.cardioid, k.center, k.scale);
    if (k.zigzag != 0) mesh.Zigzag(k.zigzag, k.frac, k.zigzagByFocus.table.data());
    if (k.shearPow != 0) mesh.Shear(k.shearPow, k.shearLen);
    if (k.centerZoom != 0) mesh.CenterZoom(k.centerZoom);
    if (k.smoothP.table[0] > 0 || k.smoothP.table[255] > 0) mesh.SmoothP(k.smoothP.table.data());
    if (!span.Advance()) return 0;

    if (k.maxErr > 0) mesh.MaxErr(k.maxErr);
    if (!span.Advance()) return 0;

    if (k.userZoom != 0 && context.userFocusCount > 0)
        mesh.UserZoom(context.userFocus, context.userFocusCount, k.userZoom);
    // Canvas B is the picture from here on, also when a cancel stopped the
    // warp: the run then ends without copying it out.
    mesh.Apply();
    context.front = 0;
    if (!span.Advance()) return 0;
    span.Finish();
    return 1;
}

}  // namespace canvora::engine2
