/*
 * Paints the whole target in one of two ways: with a zero colour sum one finished row is copied to
 * each line, otherwise every pixel's colour goes through the textures on its own.
 */
#include "act/render/compose/background_fill.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/image.h"

namespace canvora::act {

void FillBackground(Image& target, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                    const TextureSet& textures) {
    const int width = target.width, height = target.height;
    if (textures.ColourSum() == 0) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = blue;
            row[3 * x + 1] = green;
            row[3 * x + 2] = red;
        }
        for (int y = 0; y < height; ++y) std::memcpy(target.GetRow(y), row.data(), row.size());
        return;
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* pixel = target.GetRow(y);
        for (int x = 0; x < width; ++x, pixel += 3) {
            // Each pixel starts again from the plain colour, so no jitter carries over to the
            // next. The ints can hold results outside 0..255 until the clamp: 260 is stored as
            // 255, where a bare cast would wrap to 4.
            int r = red, g = green, b = blue;
            textures.ApplyColour(x, y, r, g, b);
            pixel[0] = static_cast<std::uint8_t>(std::clamp(b, 0, 255));
            pixel[1] = static_cast<std::uint8_t>(std::clamp(g, 0, 255));
            pixel[2] = static_cast<std::uint8_t>(std::clamp(r, 0, 255));
        }
    }
}

}  // namespace canvora::act
