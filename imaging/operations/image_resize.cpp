/*
 * Scales into a separate Image created in the old storage mode and hands it over only once
 * IMAGE_Scale has succeeded, so a refusal leaves the caller's picture as it was.
 */
#include "imaging/operations/image_resize.h"

#include "imaging/operations/image_rebuild.h"
#include "imaging/operations/selection_transform.h"
#include "imaging/scale/image_scale.h"

int IMAGE_Resize(Image* image, int width, int height, ImageRect* selection, int flags, int mode) {
    if (!image || !image->valid || width < 1 || height < 1) return 0;
    const int oldWidth = image->width;
    const int oldHeight = image->height;
    if (width == oldWidth && height == oldHeight) return 0;
    Image result(image->storageMode);
    canvora::imaging::CreateBeside(result, *image, width, height, false);
    const int done = IMAGE_Scale(&result, image, nullptr, nullptr, flags, mode);
    // A depth the kernels refuse must not leave a black picture behind.
    if (!done) return 0;
    canvora::imaging::TakeResult(*image, result);
    // The old size must come from the saved copies, because image already has the new size once
    // TakeResult has run.
    if (selection)
        *selection = canvora::imaging::ResizedSelection(*selection, oldWidth, oldHeight, width, height);
    return done;
}
