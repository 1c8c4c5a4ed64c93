// Image::SetDpi lives with the operations: it writes the header, which the
// image object's own code otherwise only reads.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "imaging/image.h"
#include "imaging/image_access.h"

void Image::SetDpi(int value) {
    dpi = value;
    // Rounded, not truncated, so that reading the header back gives the same
    // dpi (72 -> 2835 -> 72; truncating would store 2834 and read back 71).
    const double perMetre = std::round(value / 0.0254);
    const auto stored = static_cast<std::int32_t>(
        std::clamp(perMetre, 0.0, double(std::numeric_limits<std::int32_t>::max())));
    const canvora::imaging::ImageAccess self(this);
    if (BitmapInfoHeader* header = self.Header()) {
        header->biXPelsPerMeter = stored;
        header->biYPelsPerMeter = stored;
    }
}
