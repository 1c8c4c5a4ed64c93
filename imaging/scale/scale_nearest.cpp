// Nearest-neighbour kernel: each destination pixel copies one source pixel.
#include <cstdint>
#include <vector>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/scale/scale_kernels.h"

namespace {

// C is the number of bytes per pixel, so one body serves both depths. Nothing here checks bounds:
// the rectangles must already be non-empty and lie inside their pictures.
template <int C>
int Nearest(Image* dst, Image* src, const ImageRect& d, const ImageRect& s) {
    const canvora::imaging::ImageAccess source(src);
    const canvora::imaging::ImageAccess target(dst);
    // Every row uses the same columns, so their byte offsets from s.left are worked out once.
    // Reducing 10 columns to 3 picks columns 1, 4 and 7, which gives offsets 3, 12 and 21 when C
    // is 3.
    std::vector<int> sourceOffset(std::size_t(d.Width()));
    for (int j = 0; j < d.Width(); ++j)
        sourceOffset[std::size_t(j)] = NearestSourceIndex(j, s.Width(), d.Width()) * C;
    for (int i = 0; i < d.Height(); ++i) {
        const std::uint8_t* in = source.Row(s.top + NearestSourceIndex(i, s.Height(), d.Height()), s.left);
        std::uint8_t* out = target.Row(d.top + i, d.left);
        for (std::size_t j = 0; j < sourceOffset.size(); ++j)
            for (int ch = 0; ch < C; ++ch) out[j * C + ch] = in[sourceOffset[j] + ch];
    }
    return 1;
}

}  // namespace

int IMAGE_ScaleNearest8(Image* dst, Image* src, const ImageRect& d, const ImageRect& s) {
    return Nearest<1>(dst, src, d, s);
}
int IMAGE_ScaleNearest24(Image* dst, Image* src, const ImageRect& d, const ImageRect& s) {
    return Nearest<3>(dst, src, d, s);
}
