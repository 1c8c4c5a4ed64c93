// The Form phase: bends the picture through the form mesh (section "Form",
// Deform slider). Deform 0 leaves everything, even the tag, as it was; any
// other value resamples canvas A into canvas B, which becomes the front.
#include <cmath>

#include "engine/curves/curve_table.h"
#include "engine2/expert_base.h"
#include "engine2/form/form_deformer.h"
#include "engine2/progress_span.h"

namespace canvora::engine2 {

namespace {
constexpr const char* kSection = "Form";
constexpr int kLogisticCurve = 3;
}  // namespace

int ExpertBase::Form(int target) {
    ProgressSpan span(*this, target, 3);
    const int slider = context.Deform;
    if (slider <= 0) {
        span.Finish();
        return 1;
    }
    context.SetTag("Form");
    auto value = [&](const char* key) { return GetValue(slider, kSection, key); };
    const double centerZoom = value("CenterZoom"), cardioid = value("Cardioid"), center = value("Center");
    const double scale = value("Scale"), zigzag = value("Zigzag"), frac = value("Frac"), zoom = value("Zoom");
    const double shearPow = value("ShearPow"), shearLen = value("ShearLen"), userZoom = value("UserZoom");
    const double maxErr = GetClamped(slider, kSection, "MaxErr", 0, HUGE_VAL);

    FormDeformer& mesh = *formDeformer;
    mesh.Reset();
    if (zoom != 0) mesh.Zoom(zoom);
    if (cardioid != 0) mesh.Cardioid(cardioid, center, scale);
    if (zigzag != 0) {
        engine::CurveTable curve;
        GetCurve(&curve, kSection, "Zigzag", slider, kLogisticCurve);
        mesh.Zigzag(zigzag, frac, curve.table.data());
    }
    if (shearPow != 0) mesh.Shear(shearPow, shearLen);
    if (centerZoom != 0) mesh.CenterZoom(centerZoom);

    engine::CurveTable smooth;
    GetCurve(&smooth, kSection, "SmoothP", slider, kLogisticCurve);
    if (smooth.table[0] > 0 || smooth.table[255] > 0) mesh.SmoothP(smooth.table.data());
    if (!span.Advance()) return 0;

    if (maxErr > 0) mesh.MaxErr(maxErr);
    if (!span.Advance()) return 0;

    if (userZoom != 0 && context.userFocusCount > 0)
        mesh.UserZoom(context.userFocus, context.userFocusCount, userZoom);
    // Canvas B is the picture from here on, also when a cancel stopped the
    // warp: the run then ends without copying it out.
    mesh.Apply();
    context.front = 0;
    if (!span.Advance()) return 0;
    span.Finish();
    return 1;
}

}  // namespace canvora::engine2
