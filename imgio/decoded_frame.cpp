/*
 * Supplies the default limits and tests a frame's size against the limits it is given, sides first
 * and then total bytes.
 */
#include "imgio/decoded_frame.h"

#include "imaging/image.h"
#include "imgio/imgio_request.h"

namespace canvora::imgio {

ImgioLimits DefaultImgioLimits() {
    // Sides beyond 65535 only come from broken or hostile headers.
    return ImgioLimits{65535, Image::kMaxDibBytes};
}

int CheckFrameSize(std::int64_t width, std::int64_t height, int bitsPerPixel,
                   const ImgioLimits& limits) {
    if (width <= 0 || height <= 0 || bitsPerPixel <= 0) return kImgioCorrupt;
    if (width > limits.maxSide || height > limits.maxSide) return kImgioTooLarge;
    // Header and full palette are charged at every depth; 4 x 3 at 8 bits needs 1064 + 12 = 1076
    // bytes.
    const std::int64_t bytes = 40 + 1024 + PackedRowBytes(width, bitsPerPixel) * height;
    if (bytes > limits.maxImageBytes) return kImgioTooLarge;
    return kImgioOk;
}

}  // namespace canvora::imgio
