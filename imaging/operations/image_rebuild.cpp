/*
 * Prepares an image with a picture's depth, colours and resolution for an operation to fill, then
 * exchanges the two, after which result holds the picture's former contents.
 */
#include "imaging/operations/image_rebuild.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/image_access.h"
#include "support/ka_failure.h"

namespace canvora::imaging {

void CreateBeside(Image& result, const Image& picture, int width, int height, bool exchangeAxes) {
    if (!result.Create(width, height, picture.bitsPerPixel)) support::RaiseFailure(support::kBadParameters);
    const ImageAccess from(&picture);
    const ImageAccess to(&result);
    // A fresh image has the grey palette: keep the picture's own colours.
    const int paletteBytes = std::min(picture.paletteBytes, result.paletteBytes);
    if (paletteBytes > 0) {
        std::memcpy(to.Palette(), from.Palette(), paletteBytes);
    }
    const std::int32_t x = from.Header()->biXPelsPerMeter;
    const std::int32_t y = from.Header()->biYPelsPerMeter;
    // Mapped only after the palette copy, because in memory modes 2 and 3 mapping the header ends
    // the palette pointer.
    BitmapInfoHeader* header = to.Header();
    header->biXPelsPerMeter = exchangeAxes ? y : x;
    header->biYPelsPerMeter = exchangeAxes ? x : y;
    // Create left dpi at 100, and the header fields written above do not update it.
    result.dpi = picture.dpi;
}

void TakeResult(Image& picture, Image& result) {
    // Both access sequences end while each image still holds the store it mapped.
    result.Release();
    picture.Release();
    picture.SwapContents(result);
}

}  // namespace canvora::imaging
