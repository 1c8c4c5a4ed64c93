/*
 * Stops a run whose record cannot be painted, with the same failure code for every reason.
 */
#include "engine/frame/record_check.h"

#include "imaging/image.h"
#include "support/ka_failure.h"

namespace canvora::engine {

void CheckPaintRecord(const KaParam& record) {
    const Image* image = record.image;
    // The null test on image has to stand before its sides are read.
    if (!record.cancel || !image || image->width <= 0 || image->height <= 0 || record.outWidth == 0 ||
        record.outHeight == 0)
        support::RaiseFailure(support::kBadParameters);
    if (!image->valid || image->bitsPerPixel != 24) support::RaiseFailure(support::kBadParameters);
}

}  // namespace canvora::engine
