// The phases that paint canvas A in place start from the picture so far:
// when canvas B is the front canvas it is copied into A, which becomes the
// front. The canvases share size and depth by the run's set-up, so a refused
// copy is a fault of the engine (-999).
#pragma once

#include "engine2/paint_context.h"
#include "imaging/scale/image_scale.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

inline void FrontIntoCanvasA(PaintContext& context) {
    if (context.front) return;
    if (!IMAGE_CopyRect(context.canvasA, context.canvasB, nullptr, nullptr))
        support::RaiseFailure(support::kUnknownFailure);
    context.front = 1;
}

}  // namespace canvora::engine2
