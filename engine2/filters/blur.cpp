#include <cstdint>
#include <cstring>

#include "engine2/filters/filter_support.h"
#include "engine2/filters/painter_filters.h"

namespace canvora::engine2 {
namespace {

// One sample of the blur at p (a pointer into the block buffer) for values
// of type T spaced ux bytes apart per pixel and uy bytes per row.
template <typename T>
T BlurSample(const std::uint8_t* p, int ux, int uy) {
    auto at = [&](int dx, int dy) {
        T v;
        std::memcpy(&v, p + dx * ux + dy * uy, sizeof v);
        return std::int64_t{v};
    };
    const std::int64_t sides = at(-1, 0) + at(1, 0) + at(0, -1) + at(0, 1);
    const std::int64_t corners = at(-1, -1) + at(1, -1) + at(-1, 1) + at(1, 1);
    return static_cast<T>((sides * 100 + corners * 78) / 712);
}

template <typename T>
void BlurRow(Image& image, const ImageRect& r, int y) {
    const std::uint8_t* origin = image.LoadBlock(y);
    std::uint8_t* row = image.GetRow(y);
    if (!origin || !row) return;
    const int values = image.bytesPerPixel / static_cast<int>(sizeof(T));
    for (int x = r.left; x < r.right; ++x)
        for (int v = 0; v < values; ++v) {
            const std::int64_t offset = std::int64_t{x} * image.ux + v * static_cast<int>(sizeof(T));
            const T result = BlurSample<T>(origin + offset, image.ux, image.uy);
            std::memcpy(row + offset, &result, sizeof result);
        }
}

}  // namespace

int IMAGE_Blur(Image* image, int passes, const ImageRect* rect) {
    if (!filters::IsValid(image) || passes < 1) return 0;
    const int bits = image->bitsPerPixel;
    if (bits != 8 && bits != 16 && bits != 24) return 0;
    ImageRect r;
    if (!filters::ClampToImage(image, rect, r)) return 1;
    filters::ImageAccess access(image);
    if (!access.InitBlock(1, BOUND_CLAMP)) return 0;
    for (int pass = 0; pass < passes; ++pass) {
        image->cy = -1;  // every pass reads the rows as the last pass left them
        for (int y = r.top; y < r.bottom; ++y) {
            if (bits == 16) BlurRow<std::uint16_t>(*image, r, y);
            else BlurRow<std::uint8_t>(*image, r, y);
        }
    }
    return 1;
}

}  // namespace canvora::engine2
