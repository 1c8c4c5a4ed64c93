// The canvases a brush painter may lay its strokes on besides the region
// fill: plain paper, the material's paper colour, the picture itself.
#include "engine2/strokes/stroke_expert.h"
#include "imaging/scale/image_scale.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

int StrokeExpert::PaperCanvas(int target, int red, int green, int blue) {
    // The back canvas is the run's own 24-bit picture: a refusal is an engine fault.
    if (!context.Back()->Fill(red, green, blue)) canvora::support::RaiseFailure(canvora::support::kUnknownFailure);
    percent = target;
    return Progress();
}

int StrokeExpert::WhiteCanvas(int target) { return PaperCanvas(target, 255, 255, 255); }

int StrokeExpert::MaterialPaperCanvas(int target) {
    // Every material has a paper colour, also one without a texture.
    const MaterialData* material = context.materialData;
    if (!material) return WhiteCanvas(target);
    return PaperCanvas(target, material->red, material->green, material->blue);
}

int StrokeExpert::PictureCanvas(int target) {
    if (!IMAGE_CopyRect(context.Back(), context.Front(), nullptr, nullptr))
        canvora::support::RaiseFailure(canvora::support::kUnknownFailure);
    percent = target;
    return Progress();
}

}  // namespace canvora::engine2
