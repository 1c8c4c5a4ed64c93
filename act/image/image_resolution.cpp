/*
 * Sets the dpi, then reads the result back from the header instead of computing the rounding a
 * second time.
 */
#include "act/image/image_resolution.h"

#include "imaging/image_access.h"

namespace canvora::act {

int SetResolution(Image& image, int dpi) {
    image.SetDpi(dpi);
    const imaging::ImageAccess self(&image);
    const BitmapInfoHeader* header = image.pixels.HasBlock() ? self.Header() : nullptr;
    return header ? header->biXPelsPerMeter : 0;
}

}  // namespace canvora::act
