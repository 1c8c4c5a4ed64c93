// Direct row access to a whole picture for the engines' random-access passes
// (floods, border smoothing, the analysis maps). The picture is mapped at once,
// which is free for the committed (mode 1) images the engine creates.
#pragma once

#include <cstdint>
#include <cstring>

#include "imaging/image.h"

namespace canvora::engine {

struct ImagePlane {
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    int bytesPerPixel = 0;

    std::uint8_t* Row(int y) const { return bits + std::int64_t{y} * rowBytes; }
    std::uint8_t& At(int x, int y) const { return Row(y)[std::int64_t{x} * bytesPerPixel]; }
    explicit operator bool() const { return bits != nullptr; }
};

// A valid image of bitsPerPixel at width x height: what a pass checks of every
// image it reads or writes, so no row or column is read outside one.
inline bool Fits(const Image* image, int bitsPerPixel, int width, int height) {
    return image && image->valid && image->bitsPerPixel == bitsPerPixel && image->width == width &&
           image->height == height;
}

// The pixels of image mapped as a whole; empty for a null or invalid image.
// Raises -1 when the mapping is refused. Valid until the image is re-created.
inline ImagePlane PlaneOf(Image* image) {
    if (!image || !image->valid) return {};
    return {image->MapBits(), image->width, image->height, image->rowBytes, image->bytesPerPixel};
}
// The same for a picture a pass only reads: mapping moves no pixel.
inline ImagePlane PlaneOf(const Image* image) { return PlaneOf(const_cast<Image*>(image)); }

// The pixels of the first height rows, width pixels each, from one plane
// into another of the same depth (a step's work image back onto its canvas).
inline void CopyRows(const ImagePlane& to, const ImagePlane& from, int width, int height) {
    const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(from.bytesPerPixel);
    for (int y = 0; y < height; ++y) std::memcpy(to.Row(y), from.Row(y), bytes);
}

}  // namespace canvora::engine
