/*
 * Caches the context's focus plane, region map and canvas size at construction; context must not
 * be null.
 */
#include "engine2/passes/image_pass.h"

namespace canvora::engine2 {

ImagePass::ImagePass(PaintContext* context)
    : context_(context),
      focusPlane_(context->focusPlane),
      regionMap_(context->regionMap),
      width_(context->canvasWidth),
      height_(context->canvasHeight) {}

}  // namespace canvora::engine2
