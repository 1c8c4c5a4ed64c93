// The passes that mix each inner pixel with the mean of its eight
// neighbours: by how flat the neighbourhood is, half and half, or by a plane
// between the mean and a sharpened value. The one-pixel frame is copied.
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine1/filters/gate_filter.h"
#include "imaging/image.h"

namespace canvora::engine1 {

namespace {

// Runs mix(pixel, sums, minima, maxima, out) over every inner pixel of the
// source, with the channel sums, minima and maxima of its eight neighbours.
template <typename Mix>
void ForInnerPixels(const engine::ImagePlane& from, const engine::ImagePlane& to, int width, int height, Mix mix) {
    const std::ptrdiff_t stride = from.rowBytes;
    const std::array<std::ptrdiff_t, 8> around = {3, 3 - stride, -stride, -3 - stride, -3, -3 + stride, stride,
                                                  3 + stride};
    for (int y = 1; y < height - 1; ++y) {
        const std::uint8_t* in = from.Row(y);
        std::uint8_t* out = to.Row(y);
        for (int x = 1; x < width - 1; ++x) {
            const std::uint8_t* p = in + 3 * x;
            int sums[3] = {}, minima[3] = {255, 255, 255}, maxima[3] = {};
            for (const std::ptrdiff_t o : around)
                for (int c = 0; c < 3; ++c) {
                    const int v = p[o + c];
                    sums[c] += v;
                    minima[c] = std::min(minima[c], v);
                    maxima[c] = std::max(maxima[c], v);
                }
            mix(p, sums, minima, maxima, out + 3 * x, x, y);
        }
    }
}

// Runs mix(pixel, sums, out, x, y) over every inner pixel of the source with
// the channel sums of its eight neighbours, found from the sums of each
// column of three rows: the passes that need no minima or maxima.
template <typename Mix>
void ForInnerSums(const engine::ImagePlane& from, const engine::ImagePlane& to, int width, int height, Mix mix) {
    if (width < 3) return;
    const std::size_t bytes = 3 * static_cast<std::size_t>(width);
    std::vector<int> columns(bytes);
    for (int y = 1; y < height - 1; ++y) {
        const std::uint8_t* before = from.Row(y - 1);
        const std::uint8_t* in = from.Row(y);
        const std::uint8_t* after = from.Row(y + 1);
        for (std::size_t i = 0; i < bytes; ++i) columns[i] = before[i] + in[i] + after[i];
        std::uint8_t* out = to.Row(y);
        for (int x = 1; x < width - 1; ++x) {
            const std::uint8_t* p = in + 3 * x;
            const int* column = columns.data() + 3 * x;
            int sums[3];
            for (int c = 0; c < 3; ++c) sums[c] = column[c - 3] + column[c] + column[c + 3] - p[c];
            mix(p, sums, out + 3 * x, x, y);
        }
    }
}

}  // namespace

void GateFilter::AdaptiveSmooth(const std::uint8_t* weights, bool toWork) {
    if (!valid_ || !weights) return;
    CopyBorder(toWork);
    ForInnerPixels(engine::PlaneOf(Source(toWork)), engine::PlaneOf(Destination(toWork)), width_, height_,
                   [&](const std::uint8_t* p, const int* sums, const int* minima, const int* maxima,
                       std::uint8_t* q, int, int) {
                       const int range = std::max({maxima[0] - minima[0], maxima[1] - minima[1],
                                                   maxima[2] - minima[2]});
                       const int t = weights[range] + 1;
                       for (int c = 0; c < 3; ++c)
                           q[c] = static_cast<std::uint8_t>(p[c] + ((sums[c] / 8 - p[c]) * t) / 256);
                   });
}

void GateFilter::Mean8(bool toWork) {
    if (!valid_) return;
    CopyBorder(toWork);
    ForInnerSums(engine::PlaneOf(Source(toWork)), engine::PlaneOf(Destination(toWork)), width_, height_,
                 [](const std::uint8_t* p, const int* sums, std::uint8_t* q, int, int) {
                     for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>((p[c] + sums[c] / 8) / 2);
                 });
}

void GateFilter::SharpBlend(const Image* plane, const std::uint8_t* blendTable, const std::uint8_t* sharpen,
                            bool toWork) {
    if (!valid_ || !blendTable || !sharpen) return;
    if (!engine::Fits(plane, 8, width_, height_)) return;
    const engine::ImagePlane mask = engine::PlaneOf(plane);
    CopyBorder(toWork);
    ForInnerSums(engine::PlaneOf(Source(toWork)), engine::PlaneOf(Destination(toWork)), width_, height_,
                 [&](const std::uint8_t* p, const int* sums, std::uint8_t* q, int x, int y) {
                     const int m = blendTable[mask.Row(y)[x]];
                     for (int c = 0; c < 3; ++c) {
                         const int v = p[c];
                         const int a = sums[c] / 8;
                         const int s = a < v ? std::min(255, v + sharpen[v - a]) : std::max(0, v - sharpen[a - v]);
                         q[c] = static_cast<std::uint8_t>(a + (m * (s - a)) / 256);
                     }
                 });
}

}  // namespace canvora::engine1
