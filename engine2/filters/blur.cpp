#include <cstdint>

#include "engine2/filters/filter_support.h"
#include "engine2/filters/painter_filters.h"

namespace canvora::engine2 {
namespace {

// One row of the blur for values of type T (bytes, or 16-bit values), one
// value position at a time along the row, so that the compiler can run many
// at once. The block buffer's rows keep the values as the pass found them.
template <typename T>
void BlurRow(Image& image, const ImageRect& r, int y) {
    const auto* origin = reinterpret_cast<const T*>(image.LoadBlock(y));
    auto* row = reinterpret_cast<T*>(image.GetRow(y));
    if (!origin || !row) return;
    const int ux = image.ux / static_cast<int>(sizeof(T));
    const std::ptrdiff_t uy = image.uy / static_cast<std::ptrdiff_t>(sizeof(T));
    const T* next = origin + uy;
    const T* previous = origin - uy;
    for (int i = r.left * ux, end = r.right * ux; i < end; ++i) {
        const int sides = origin[i - ux] + origin[i + ux] + previous[i] + next[i];
        const int corners = previous[i - ux] + previous[i + ux] + next[i - ux] + next[i + ux];
        row[i] = static_cast<T>((sides * 100 + corners * 78) / 712);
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
