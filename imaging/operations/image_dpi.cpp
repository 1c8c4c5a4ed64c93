// Image::SetDpi lives with the operations: it writes the header, which the
// image object's own code otherwise only reads.
#include <cstdint>

#include "imaging/image.h"
#include "imaging/image_access.h"

void Image::SetDpi(int value) {
    dpi = value;
    const std::int32_t stored = PelsPerMetre(value);
    const canvora::imaging::ImageAccess self(this);
    if (BitmapInfoHeader* header = self.Header()) {
        header->biXPelsPerMeter = stored;
        header->biYPelsPerMeter = stored;
    }
}
