// The Detail phase: brings colour edges of the picture before the strokes
// back into the painted picture (section "Detail", Touch slider).
#include "engine/profile/profile_resource.h"
#include "engine2/expert_base.h"
#include "engine2/passes/image_pass.h"
#include "engine2/phases/detail_keys.h"
#include "engine2/progress_span.h"

namespace canvora::engine2 {

int ExpertBase::Detail(int target) {
    context.SetTag("Detail");
    ImagePass pass(&context);
    const DetailKeys k = Read(kDetailKeys, context.Touch);
    // An absent curve reads as a table of zeros: as a limit it would copy the
    // back canvas over the picture, as a target it would pull toward black.
    // The optional tables are passed only when the profile gives them.
    auto given = [&](const engine::CurveTable& curve) {
        return profile && profile->HasCurve(kDetailKeys.section, curve.name) ? &curve.table : nullptr;
    };
    pass.Detail(1, k.wight.table, k.edge.table, given(k.diff), given(k.red), given(k.green), given(k.blue));
    ProgressSpan span(*this, target, 1);
    const bool goOn = span.Advance();
    span.Finish();
    return goOn ? 1 : 0;
}

}  // namespace canvora::engine2
