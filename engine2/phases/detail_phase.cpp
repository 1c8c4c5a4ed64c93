// The Detail phase: brings colour edges of the picture before the strokes
// back into the painted picture (section "Detail", Touch slider).
#include "engine/curves/curve_table.h"
#include "engine/profile/profile_resource.h"
#include "engine2/expert_base.h"
#include "engine2/passes/image_pass.h"
#include "engine2/progress_span.h"

namespace canvora::engine2 {

int ExpertBase::Detail(int target) {
    context.SetTag("Detail");
    ImagePass pass(&context);
    engine::CurveTable wight, edge, diff, red, green, blue;
    GetCurve(&wight, "Detail", "Wight", context.Touch, 3);
    GetCurve(&edge, "Detail", "Edge", context.Touch, 3);
    GetCurve(&diff, "Detail", "Diff", context.Touch, 3);
    GetCurve(&red, "Detail", "R", context.Touch, 3);
    GetCurve(&green, "Detail", "G", context.Touch, 3);
    GetCurve(&blue, "Detail", "B", context.Touch, 3);
    // An absent curve reads as a table of zeros: as a limit it would copy the
    // back canvas over the picture, as a target it would pull toward black.
    // The optional tables are passed only when the profile gives them.
    auto given = [&](const engine::CurveTable& curve, const char* key) {
        return profile && profile->HasCurve("Detail", key) ? &curve.table : nullptr;
    };
    pass.Detail(1, wight.table, edge.table, given(diff, "Diff"), given(red, "R"), given(green, "G"),
                given(blue, "B"));
    ProgressSpan span(*this, target, 1);
    const bool goOn = span.Advance();
    span.Finish();
    return goOn ? 1 : 0;
}

}  // namespace canvora::engine2
