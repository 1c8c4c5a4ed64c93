#include <cstdint>

#include "engine2/filters/filter_support.h"
#include "engine2/filters/painter_filters.h"

namespace canvora::engine2 {
namespace {

struct Offset {
    int row, column;
};

// Four one-sided neighbourhoods (right, up, left, down in storage rows), each
// seven neighbours beside the pixel itself.
constexpr Offset kShapes[4][7] = {
    {{-1, 1}, {-1, 2}, {0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}},
    {{1, 1}, {2, 1}, {1, 0}, {2, 0}, {3, 0}, {1, -1}, {2, -1}},
    {{1, -1}, {1, -2}, {0, -1}, {0, -2}, {0, -3}, {-1, -1}, {-1, -2}},
    {{-1, -1}, {-2, -1}, {-1, 0}, {-2, 0}, {-3, 0}, {-1, 1}, {-2, 1}},
};

}  // namespace

int IMAGE_SmoothEdgePreserving(Image* dst, Image* src, const ImageRect* rect) {
    if (!filters::SameSize24(dst, src)) return 0;
    ImageRect r;
    if (!filters::ClampToImage(dst, rect, r)) return 1;
    filters::ImageAccess source(src);
    if (!source.InitBlock(3, BOUND_CLAMP)) return 0;
    const filters::ImageAccess target(dst);
    const int ux = src->ux, uy = src->uy;
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* origin = src->LoadBlock(y);
        std::uint8_t* out = target.Row(y);
        if (!origin || !out) break;
        for (int x = r.left; x < r.right; ++x) {
            const std::uint8_t* centre = origin + x * ux;
            std::int64_t bestSpread = 0;
            int bestMean[3] = {0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                int sum[3] = {centre[0], centre[1], centre[2]};
                std::int64_t squares = centre[0] * centre[0] + centre[1] * centre[1] + centre[2] * centre[2];
                for (const Offset& o : kShapes[s]) {
                    const std::uint8_t* p = centre + o.row * uy + o.column * ux;
                    for (int ch = 0; ch < 3; ++ch) {
                        sum[ch] += p[ch];
                        squares += p[ch] * p[ch];
                    }
                }
                const int mean[3] = {sum[0] / 8, sum[1] / 8, sum[2] / 8};
                const std::int64_t spread =
                    (squares - 8 * std::int64_t{mean[0] * mean[0] + mean[1] * mean[1] + mean[2] * mean[2]}) / 8;
                if (s == 0 || spread < bestSpread) {
                    bestSpread = spread;
                    for (int ch = 0; ch < 3; ++ch) bestMean[ch] = mean[ch];
                }
            }
            for (int ch = 0; ch < 3; ++ch) out[3 * x + ch] = static_cast<std::uint8_t>(bestMean[ch]);
        }
    }
    return 1;
}

}  // namespace canvora::engine2
