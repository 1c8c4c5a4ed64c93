#include "engine1/filters/shrink_blur.h"

#include <algorithm>

#include "imaging/image.h"
#include "imaging/scale/image_scale.h"
#include "support/ka_failure.h"

namespace canvora::engine1 {

void ShrinkBlur(Image* source, int factor, int leastSide, Image* blurred) {
    const int f = std::max(factor, 2);
    Image small(VMEM_VIRTUAL);
    if (!small.Create(std::max(source->width / f, leastSide), std::max(source->height / f, leastSide), 24) ||
        !blurred->Create(source->width, source->height, 24))
        support::RaiseFailure(support::kOutOfMemory);
    // Both images are made here at sizes that suit the kernels, so a refusal
    // would be a fault of this code.
    if (!IMAGE_ScaleAverage(&small, source, nullptr, nullptr) ||
        !IMAGE_ScaleBicubic(blurred, &small, nullptr, nullptr, BOUND_CLAMP))
        support::RaiseFailure(support::kUnknownFailure);
}

}  // namespace canvora::engine1
