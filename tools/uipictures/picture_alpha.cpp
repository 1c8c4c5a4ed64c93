/*
 * Works pixel by pixel: the gap between the two renderings gives the coverage, and dividing the
 * black rendering by that coverage gives back the colour. Results reach the caller's images only
 * by a swap at the end.
 */
#include "tools/uipictures/picture_alpha.h"

#include <algorithm>

#include "imaging/image_access.h"

namespace canvora::tools {

bool RecoverAlpha(const Image& overBlack, const Image& overWhite, Image& colour, Image& alpha) {
    if (!overBlack.valid || !overWhite.valid || overBlack.bitsPerPixel != 24 || overWhite.bitsPerPixel != 24 ||
        overBlack.width != overWhite.width || overBlack.height != overWhite.height)
        return false;
    const int width = overBlack.width, height = overBlack.height;
    // Built beside, then taken: a failure leaves the outputs as they were.
    Image newColour(VMEM_VIRTUAL), newAlpha(VMEM_VIRTUAL);
    if (!newColour.Create(width, height, 24) || !newAlpha.Create(width, height, 8)) return false;
    {
        imaging::ImageAccess black(&overBlack), white(&overWhite);
        imaging::ImageAccess c(&newColour), a(&newAlpha);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* b = black.Row(y);
            const std::uint8_t* w = white.Row(y);
            std::uint8_t* out = c.Row(y);
            std::uint8_t* coverage = a.Row(y);
            for (int x = 0; x < width; ++x) {
                int spread = 0;
                for (int k = 0; k < 3; ++k) spread += std::clamp(w[3 * x + k] - b[3 * x + k], 0, 255);
                // One coverage serves all three channels, from their mean gap rounded to nearest.
                // With 50 over black and 177 over white in each, spread is 381, the mean 127 and
                // cover 128.
                const int cover = 255 - (spread + 1) / 3;
                coverage[x] = static_cast<std::uint8_t>(cover);
                for (int k = 0; k < 3; ++k) {
                    // Continuing that example, 50 * 255 / 128 gives 99. A fully clear pixel has no
                    // colour to recover and becomes black; rounding in cover can push the quotient
                    // past 255, hence the cap.
                    const int own = cover == 0 ? 0 : std::min(255, b[3 * x + k] * 255 / cover);
                    out[3 * x + k] = static_cast<std::uint8_t>(own);
                }
            }
        }
    }
    colour.SwapContents(newColour);
    alpha.SwapContents(newAlpha);
    return true;
}

}  // namespace canvora::tools
