// The gradations: rows, then columns, replaced by a smooth cubic curve
// through the means of blocks of count pixels.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine/color/color_models.h"
#include "engine2/filters/filter_support.h"
#include "engine2/filters/painter_filters.h"
#include "support/debug_message.h"
#include "imaging/vmemory.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

// The four weights of each position k inside a block: a cubic Bezier through
// four neighbouring block means, evaluated at e = 1/3 + k / (3 count).
struct BlockWeights {
    explicit BlockWeights(int count) : a(count), b(count), c(count), d(count) {
        for (int k = 0; k < count; ++k) {
            const double e = 1.0 / 3.0 + double(k) / (3.0 * count), f = 1.0 - e;
            a[k] = static_cast<int>(256 * f * f * f);
            b[k] = static_cast<int>(768 * e * f * f);
            c[k] = static_cast<int>(768 * e * e * f);
            d[k] = 256 - a[k] - b[k] - c[k];
        }
    }
    std::vector<int> a, b, c, d;
};

// A line of n values `stride` bytes apart, read and written in place: the
// block means go into the control points p (K + 3 of them) and every value
// becomes the curve through them.
struct LineSmoother {
    int count;
    const BlockWeights& w;
    std::uint8_t* p;  // control points, from the work store

    int Controls(const std::uint8_t* line, int n, std::int64_t stride) const {
        const int blocks = (n + count - 1) / count;
        for (int g = 0; g < blocks; ++g) {
            const int first = g * count, last = std::min(n, first + count);
            int sum = 0;
            for (int i = first; i < last; ++i) sum += line[i * stride];
            p[g + 1] = static_cast<std::uint8_t>(sum / (last - first));
        }
        p[0] = p[1];
        p[blocks + 1] = p[blocks + 2] = p[blocks];
        return blocks;
    }
    int Value(int i) const {
        const int g = i / count, k = i % count;
        return (p[g] * w.a[k] + p[g + 1] * w.b[k] + p[g + 2] * w.c[k] + p[g + 3] * w.d[k]) / 256;
    }
};

}  // namespace

int IMAGE_Gradate(Image* dst, Image* src, int count) {
    if (!filters::IsValid(dst) || !filters::IsValid(src) || dst->bitsPerPixel != src->bitsPerPixel ||
        dst->width != src->width || dst->height != src->height || dst->bitsPerPixel < 8)
        return 0;
    count = std::clamp(count, 2, 256);
    if (dst->bitsPerPixel == 16) canvora::support::DebugMessage("16bit / IMAGE_Gradate");
    const int w = dst->width, h = dst->height, b = dst->bytesPerPixel;
    const std::size_t line = std::size_t(w) * b;
    Vmemory work(VMEM_VIRTUAL, 1);
    work.Alloc(std::max(h / count, w / count) + 5, 0);
    const BlockWeights weights(count);
    const LineSmoother smoother{count, weights, work.Map()};
    const ImagePlane out = PlaneOf(dst);
    const ImagePlane in = PlaneOf(src);
    // Rows: each channel's curve laid block by block, so the four control
    // points stay put while the weights run.
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* from = in.Row(y);
        std::uint8_t* to = out.Row(y);
        for (int ch = 0; ch < b; ++ch) {
            const int blocks = smoother.Controls(from + ch, w, b);
            const std::uint8_t* p = smoother.p;
            for (int g = 0; g < blocks; ++g) {
                const int p0 = p[g], p1 = p[g + 1], p2 = p[g + 2], p3 = p[g + 3];
                const int first = g * count, n = std::min(count, w - first);
                std::uint8_t* o = to + std::size_t(first) * b + ch;
                for (int k = 0; k < n; ++k)
                    o[std::size_t(k) * b] = static_cast<std::uint8_t>(
                        (p0 * weights.a[k] + p1 * weights.b[k] + p2 * weights.c[k] + p3 * weights.d[k]) >> 8);
            }
        }
    }
    // Columns, walked a row at a time (a column walk misses the cache on
    // every pixel): the block means of all columns first, one control row
    // per block, then every row as the curve through four control rows.
    const int blocks = (h + count - 1) / count;
    std::vector<std::uint8_t> controls((std::size_t(blocks) + 3) * line);
    std::vector<int> sum(line);
    for (int g = 0; g < blocks; ++g) {
        const int first = g * count, last = std::min(h, first + count), n = last - first;
        std::fill(sum.begin(), sum.end(), 0);
        for (int y = first; y < last; ++y) {
            const std::uint8_t* row = out.Row(y);
            for (std::size_t i = 0; i < line; ++i) sum[i] += row[i];
        }
        std::uint8_t* c = controls.data() + (std::size_t(g) + 1) * line;
        for (std::size_t i = 0; i < line; ++i) c[i] = static_cast<std::uint8_t>(sum[i] / n);
    }
    auto controlRow = [&](int g) { return controls.data() + std::size_t(g) * line; };
    std::copy_n(controlRow(1), line, controlRow(0));
    std::copy_n(controlRow(blocks), line, controlRow(blocks + 1));
    std::copy_n(controlRow(blocks), line, controlRow(blocks + 2));
    for (int y = 0; y < h; ++y) {
        const int g = y / count, k = y % count;
        const int wa = weights.a[k], wb = weights.b[k], wc = weights.c[k], wd = weights.d[k];
        const std::uint8_t *c0 = controlRow(g), *c1 = controlRow(g + 1), *c2 = controlRow(g + 2), *c3 = controlRow(g + 3);
        std::uint8_t* to = out.Row(y);
        for (std::size_t i = 0; i < line; ++i)
            to[i] = static_cast<std::uint8_t>((c0[i] * wa + c1[i] * wb + c2[i] * wc + c3[i] * wd) >> 8);
    }
    return 1;
}

namespace {

// The pixel at q keeps its chroma and mid lightness and takes the hue of s.
void TakeHue(std::uint8_t* q, const int s[3]) {
    imaging::ColorHcl smooth{s[2], s[1], s[0], 0, 0, 0};
    engine::RgbToHcm(&smooth);
    imaging::ColorHcl pixel{q[2], q[1], q[0], 0, 0, 0};
    engine::RgbToHcm(&pixel);
    pixel.hue = smooth.hue;
    engine::HcmToRgb(&pixel);
    q[0] = static_cast<std::uint8_t>(std::clamp(pixel.blue, 0, 255));
    q[1] = static_cast<std::uint8_t>(std::clamp(pixel.green, 0, 255));
    q[2] = static_cast<std::uint8_t>(std::clamp(pixel.red, 0, 255));
}

}  // namespace

int IMAGE_GradateHue(Image* dst, Image* src, int count) {
    if (!filters::SameSize24(dst, src)) return 0;
    count = std::clamp(count, 2, 256);
    const int w = dst->width, h = dst->height;
    const int span = std::max(h / count, w / count) + 5;
    Vmemory work(VMEM_VIRTUAL, 1);
    work.Alloc(span * 3, 0);
    const BlockWeights weights(count);
    std::uint8_t* controls = work.Map();
    const std::array<LineSmoother, 3> lines = {LineSmoother{count, weights, controls},
                                               LineSmoother{count, weights, controls + span},
                                               LineSmoother{count, weights, controls + 2 * span}};
    const ImagePlane out = PlaneOf(dst);
    const ImagePlane in = PlaneOf(src);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* from = in.Row(y);
        std::uint8_t* to = out.Row(y);
        for (int ch = 0; ch < 3; ++ch) lines[ch].Controls(from + ch, w, 3);
        for (int x = 0; x < w; ++x) {
            const int s[3] = {lines[0].Value(x), lines[1].Value(x), lines[2].Value(x)};
            if (to != from) std::copy(from + 3 * x, from + 3 * x + 3, to + 3 * x);
            TakeHue(to + 3 * x, s);
        }
    }
    for (int x = 0; x < w; ++x) {
        std::uint8_t* column = out.Row(0) + 3 * x;
        for (int ch = 0; ch < 3; ++ch) lines[ch].Controls(column + ch, h, out.rowBytes);
        for (int y = 0; y < h; ++y) {
            const int s[3] = {lines[0].Value(y), lines[1].Value(y), lines[2].Value(y)};
            TakeHue(column + std::int64_t{y} * out.rowBytes, s);
        }
    }
    return 1;
}

}  // namespace canvora::engine2
