#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine2/filters/filter_support.h"
#include "engine2/filters/painter_filters.h"

namespace canvora::engine2 {
namespace {

// Each pixel takes the mean of the one-sided neighbourhood, among four, whose
// colours spread least. A neighbourhood is the pixel and seven neighbours:
//   right: rows -1 and +1 at columns +1, +2; row 0 at columns +1..+3
//   up:    columns -1 and +1 at rows +1, +2; column 0 at rows +1..+3
//   left and down: the same mirrored (up and down in storage rows).
// So every sum is made of runs of two or three pixels along a row or a
// column; the runs are summed once per row of the picture and shared.

// Channel sums and the sum of squares of some pixels (exact in 32 bits: at
// most eight pixels).
struct Sums {
    int blue = 0, green = 0, red = 0, squares = 0;
    Sums& operator+=(const Sums& o) {
        blue += o.blue, green += o.green, red += o.red, squares += o.squares;
        return *this;
    }
};

inline Sums operator+(Sums a, const Sums& b) { return a += b; }

inline Sums PixelSums(const std::uint8_t* p) {
    return {p[0], p[1], p[2], p[0] * p[0] + p[1] * p[1] + p[2] * p[2]};
}

}  // namespace

int IMAGE_SmoothEdgePreserving(Image* dst, Image* src, const ImageRect* rect) {
    if (!filters::SameSize24(dst, src)) return 0;
    ImageRect r;
    if (!filters::ClampToImage(dst, rect, r)) return 1;
    filters::ImageAccess source(src);
    if (!source.InitBlock(3, BOUND_CLAMP)) return 0;
    const filters::ImageAccess target(dst);
    const int ux = src->ux, uy = src->uy;
    // Columns r.left - 3 .. r.right + 2 of the block's rows, at index c + 3.
    const int first = r.left - 3, columns = r.right - r.left + 6;
    std::vector<Sums> pixel[7], rowPair[2], rowTriple(columns), upPair(columns), upTriple(columns),
        downPair(columns), downTriple(columns);
    for (auto& v : pixel) v.resize(columns);
    for (auto& v : rowPair) v.resize(columns);
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* origin = src->LoadBlock(y);
        std::uint8_t* out = target.Row(y);
        if (!origin || !out) break;
        // pixel[k + 3]: the sums of the pixels of block row k (storage row y + k).
        for (int k = -3; k <= 3; ++k) {
            const std::uint8_t* p = origin + std::int64_t{k} * uy + std::int64_t{first} * ux;
            Sums* row = pixel[k + 3].data();
            for (int c = 0; c < columns; ++c, p += ux) row[c] = PixelSums(p);
        }
        const Sums *below = pixel[2].data(), *here = pixel[3].data(), *above = pixel[4].data();
        for (int c = 0; c + 2 < columns; ++c) {
            rowPair[0][c] = below[c] + below[c + 1];
            rowPair[1][c] = above[c] + above[c + 1];
            rowTriple[c] = here[c] + here[c + 1] + here[c + 2];
        }
        for (int c = 0; c < columns; ++c) {
            upPair[c] = pixel[4][c] + pixel[5][c];
            upTriple[c] = upPair[c] + pixel[6][c];
            downPair[c] = pixel[1][c] + pixel[2][c];
            downTriple[c] = downPair[c] + pixel[0][c];
        }
        for (int x = r.left; x < r.right; ++x) {
            const int c = x - first;
            const Sums shapes[4] = {
                here[c] + rowPair[0][c + 1] + rowTriple[c + 1] + rowPair[1][c + 1],  // right
                here[c] + upPair[c + 1] + upTriple[c] + upPair[c - 1],                // up
                here[c] + rowPair[1][c - 2] + rowTriple[c - 3] + rowPair[0][c - 2],  // left
                here[c] + downPair[c - 1] + downTriple[c] + downPair[c + 1],          // down
            };
            std::int64_t bestSpread = 0;
            int bestMean[3] = {0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                const Sums& sum = shapes[s];
                const int mean[3] = {sum.blue / 8, sum.green / 8, sum.red / 8};
                const std::int64_t spread =
                    (sum.squares - 8 * std::int64_t{mean[0] * mean[0] + mean[1] * mean[1] + mean[2] * mean[2]}) / 8;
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
