// The edge map of the analysis and the min/max filters of its maps.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/color/color_distance.h"
#include "engine/curves/byte_table.h"
#include "engine/planes/image_plane.h"
#include "engine2/analysis/abstract.h"
#include "engine2/analysis/bilinear_sample.h"
#include "engine2/analysis/line_contrast.h"
#include "engine2/filters/filter_support.h"
#include "imaging/block/block_border.h"
#include "imaging/scale/image_scale.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

// The analysis's images are checked when it is made: a refused image
// operation is a fault of the engine and ends the run.
using support::Require;

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

using engine::LogisticTable;

}  // namespace

void Abstract::MakeEdge() {
    context_->SetTag("MakeEdge / Abstract");
    EdgeStageOne();
    EdgeStageTwo();
    EdgeStageTwo();
    MaxFilter(1, 1);
    const engine::ByteTable t4 = LogisticTable(0.04, 0.5, 0, 1.0);
    const ImagePlane edge = PlaneOf(edgeMap_.get());
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = edge.Row(y);
        for (int x = 0; x < width_; ++x) row[x] = t4[row[x]];
    }
}

// Local contrast: how differently the colour changes to either side.
void Abstract::EdgeStageOne() {
    const engine::ByteTable t1 = LogisticTable(0.02, 0, 0, 0.9);
    const ImagePlane image = PlaneOf(analysisImage_);
    const ImagePlane edge = PlaneOf(edgeMap_.get());
    for (int y = 0; y < height_; ++y) std::fill(edge.Row(y), edge.Row(y) + width_, 0);
    auto distance = [&](const std::uint8_t* p, const std::uint8_t* c) {
        return colorDistance_->Distance(p[2], p[1], p[0], c[2], c[1], c[0]);
    };
    for (int y = 1; y + 1 < height_; ++y) {
        const std::uint8_t* row = image.Row(y);
        const std::uint8_t* below = image.Row(y - 1);
        const std::uint8_t* above = image.Row(y + 1);
        for (int x = 1; x + 1 < width_; ++x) {
            const std::uint8_t* c = row + 3 * x;
            const int a = std::abs(distance(c - 3, c) - distance(c + 3, c));
            const int b = std::abs(distance(below + 3 * x, c) - distance(above + 3 * x, c));
            edge.Row(y)[x] = t1[a > b ? a : b];
        }
    }
}

// Lines through each pixel: an edge is where the values along one direction
// differ from those across it; flat areas look along longer lines.
void Abstract::EdgeStageTwo() {
    const engine::ByteTable t2 = LogisticTable(0.04, 1.0, 0, 1.0);
    const engine::ByteTable t3 = LogisticTable(0.1, 0, 1.0, 0);
    const int sw = std::max(4, width_ / 32), sh = std::max(4, height_ / 32);
    Image small(VMEM_VIRTUAL);
    Require(small.Create(sw, sh, 8));
    Require(IMAGE_Scale(&small, edgeMap_.get(), nullptr, nullptr, 0x12, BOUND_CLAMP));
    const ImagePlane reduced = PlaneOf(&small);
    // Line lengths and the bias follow the reduced map, which the pass leaves alone.
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    std::vector<std::uint8_t> half(pixels), bias(pixels);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const int m = SampleBilinear(reduced, std::int64_t{x} * sw * 256 / width_,
                                         std::int64_t{y} * sh * 256 / height_);
            const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
            half[i] = static_cast<std::uint8_t>(1 + ((t3[m] * 20) >> 8));
            bias[i] = t2[m];
        }
    }
    LineContrast(PlaneOf(edgeMap_.get()), half.data(), bias.data());
}

Image* Abstract::MapByWhich(int which) const { return which == 1 ? edgeMap_.get() : focusMap_.get(); }

void Abstract::MinFilter(int n, int which) {
    context_->SetTag("MinFilter / Abstract");
    MinMaxFilter(n, which, false);
}

void Abstract::MaxFilter(int n, int which) {
    context_->SetTag("MaxFilter / Abstract");
    MinMaxFilter(n, which, true);
}

// Per pixel: d from the plus shape, m from the diagonal cross (both with the
// centre); the result leans 3/10 from d toward m.
void Abstract::MinMaxFilter(int n, int which, bool maximum) {
    Image* map = MapByWhich(which);
    if (n < 1) return;
    filters::ImageAccess access(map);
    if (!access.InitBlock(1, BOUND_CLAMP)) return;
    auto pick = [maximum](int a, int b) { return maximum ? std::max(a, b) : std::min(a, b); };
    for (int pass = 0; pass < n; ++pass) {
        map->cy = -1;  // each pass reads the rows as the last pass left them
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* p = map->LoadBlock(y);
            std::uint8_t* out = access.Row(y);
            if (!p || !out) break;
            const int uy = map->uy;
            for (int x = 0; x < width_; ++x, ++p) {
                const int d = pick(pick(pick(p[0], p[-1]), pick(p[1], p[-uy])), p[uy]);
                const int m = pick(pick(pick(p[0], p[-uy - 1]), pick(p[-uy + 1], p[uy - 1])), p[uy + 1]);
                out[x] = static_cast<std::uint8_t>(d + (3 * (m - d)) / 10);
            }
        }
    }
}

}  // namespace canvora::engine2
