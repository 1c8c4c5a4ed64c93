#include "imaging/operations/image_rebuild.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace canvora::imaging {

void CreateBeside(Image& result, Image& picture, int width, int height, bool exchangeAxes) {
    result.Create(width, height, picture.bitsPerPixel);
    // A fresh image has the grey palette: keep the picture's own colours.
    const int paletteBytes = std::min(picture.paletteBytes, result.paletteBytes);
    if (paletteBytes > 0) {
        std::memcpy(result.GetPalette(), picture.GetPalette(), paletteBytes);
    }
    const BitmapInfoHeader* from = picture.GetHeader();
    const std::int32_t x = from->biXPelsPerMeter;
    const std::int32_t y = from->biYPelsPerMeter;
    BitmapInfoHeader* to = result.GetHeader();
    to->biXPelsPerMeter = exchangeAxes ? y : x;
    to->biYPelsPerMeter = exchangeAxes ? x : y;
    result.dpi = picture.dpi;
    result.Release();
    picture.Release();
}

void TakeResult(Image& picture, Image& result) {
    result.Release();
    picture.Release();
    picture.SwapContents(result);
}

}  // namespace canvora::imaging
