/*
 * Builds the canvases and the analysis image, either blank or from a picture, and then wires a
 * paint context to them. The context holds plain pointers to this object's own members, so it must
 * not outlive the object.
 */
#include "engine2/standalone_run.h"

#include <cmath>

#include "engine2/canvas_sizes.h"
#include "imaging/scale/image_scale.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

using support::Require;  // a refused picture ends the run as Setup ends it

StandaloneRun::StandaloneRun(int width, int height, int analysisWidth, int analysisHeight, int imageId) {
    Require(canvasA.Create(width, height, 24) && canvasB.Create(width, height, 24) &&
            analysis.Create(analysisWidth, analysisHeight, 24));
    Connect(imageId);
}

StandaloneRun::StandaloneRun(const Image& picture, int imageId) {
    canvasA.Copy(&picture);
    const SideSizes size = AnalysisSize({canvasA.width, canvasA.height});
    // The checks run left to right and stop at the first refusal, so the analysis image is scaled
    // only once it exists.
    Require(canvasA.valid && canvasA.bitsPerPixel == 24 && canvasB.Create(canvasA.width, canvasA.height, 24) &&
            analysis.Create(size.width, size.height, 24) &&
            IMAGE_Scale(&analysis, &canvasA, nullptr, nullptr, 0, BOUND_CLAMP));
    Connect(imageId);
}

void StandaloneRun::Connect(int imageId) {
    const double w = canvasA.width, h = canvasA.height;
    context.ImageID = imageId;
    context.canvasWidth = canvasA.width;
    context.canvasHeight = canvasA.height;
    // Computed in double, so large sides cannot overflow an int, then cut to a whole number: 400 x
    // 300 gives 500.
    context.diagonal = static_cast<int>(std::sqrt(w * w + h * h));
    context.analysisWidth = analysis.width;
    context.analysisHeight = analysis.height;
    context.canvasA = &canvasA;
    context.canvasB = &canvasB;
    context.analysisImage = &analysis;
    context.colorDistance = &distance;
    context.cancel = &cancel;
    // Made last, when the context's sizes and images are in place; the context only borrows the
    // pointer.
    abstract = std::make_unique<Abstract>(&context);
    context.abstract = abstract.get();
}

}  // namespace canvora::engine2
