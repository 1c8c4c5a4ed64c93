// libFuzzer target for the brush decoder: the input is a whole "BRS"
// resource, decoded and scaled down, then scaled up again, as the stroke
// renderer does for its passes.
#include <cstddef>
#include <cstdint>

#include "engine2/strokes/brush_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    canvora::engine2::BrushImage brush;
    Image result;
    if (brush.Load({data, size}, &result, 40) == 1) brush.Scale(&result, 300);
    return 0;
}
