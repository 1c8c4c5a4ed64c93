/*
 * Fills the destination from a source of the same depth: whole rows when the sizes match,
 * otherwise the pixel found by scaling the coordinates to the source. Images that are null,
 * invalid or of different depth are ignored without a report, before any row is asked for.
 */
#include "engine2/canvas_copy.h"

#include <cstdint>
#include <cstring>

#include "imaging/image.h"

namespace ka2 {

// Nearest-neighbour until the image library's resampling is wired in.
void CopyCanvas(Image* destination, Image* source) {
    if (!destination || !source || !destination->valid || !source->valid) return;
    if (destination->bitsPerPixel != source->bitsPerPixel) return;
    const int bpp = destination->bytesPerPixel;
    if (destination->width == source->width && destination->height == source->height) {
        for (int y = 0; y < destination->height; ++y)
            std::memcpy(destination->GetRow(y), source->GetRow(y), destination->rowBytes);
    } else {
        for (int y = 0; y < destination->height; ++y) {
            // The 64-bit product cannot overflow, and rounding down keeps the row below
            // source->height: 5 rows into 3 gives 0, 1 and 3.
            const int sy = static_cast<int>(std::int64_t{y} * source->height / destination->height);
            const std::uint8_t* in = source->GetRow(sy);
            std::uint8_t* out = destination->GetRow(y);
            for (int x = 0; x < destination->width; ++x) {
                const int sx = static_cast<int>(std::int64_t{x} * source->width / destination->width);
                std::memcpy(out + x * bpp, in + sx * bpp, bpp);
            }
        }
    }
    destination->Release();
    source->Release();
}

}  // namespace ka2
