#include <cstdint>

#include "engine2/filters/filter_support.h"
#include "engine2/filters/painter_filters.h"

namespace canvora::engine2 {
namespace {

// The weighted sum over 712. For bytes the sum stays below 181561, and
// 712 = 8 x 89 with (y x 23564) >> 21 = y / 89 for every y below 47662: the
// quotient in 32 bits, so the compiler runs the row many bytes at a time.
template <typename T>
int WeightedMean(int sum) {
    if constexpr (sizeof(T) == 1) return ((sum >> 3) * 23564) >> 21;
    else return sum / 712;
}

// Values from..to-1 of one row: the rows above and below, the row itself as
// the pass found it, and the output, which never overlaps them.
template <typename T>
void BlurSpan(const T* __restrict above, const T* __restrict here, const T* __restrict below, T* __restrict out,
              int ux, int from, int to) {
    for (int i = from; i < to; ++i) {
        const int sides = here[i - ux] + here[i + ux] + above[i] + below[i];
        const int corners = above[i - ux] + above[i + ux] + below[i - ux] + below[i + ux];
        out[i] = static_cast<T>(WeightedMean<T>(sides * 100 + corners * 78));
    }
}

// One row of the blur for values of type T (bytes, or 16-bit values). The
// block buffer's rows keep the values as the pass found them.
template <typename T>
void BlurRow(Image& image, const ImageRect& r, int y) {
    const auto* origin = reinterpret_cast<const T*>(image.LoadBlock(y));
    auto* row = reinterpret_cast<T*>(image.GetRow(y));
    if (!origin || !row) return;
    const int ux = image.ux / static_cast<int>(sizeof(T));
    const std::ptrdiff_t uy = image.uy / static_cast<std::ptrdiff_t>(sizeof(T));
    const int begin = r.left * ux, end = r.right * ux;
    BlurSpan<T>(origin - uy, origin, origin + uy, row, ux, begin, end);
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
