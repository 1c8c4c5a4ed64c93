#include "painters1/fendal/region_blender.h"

#include "imaging/image.h"

namespace canvora::painters1 {

struct RegionBlender::Patch {
    const engine::ImagePlane& colour;
    const engine::ImagePlane& labels;
    std::uint8_t* visited;
    int width;
    std::uint8_t label;
    std::int64_t sum[3] = {0, 0, 0};
    std::int64_t pixels = 0;
    int spans = 0;

    std::size_t At(int x, int y) const { return std::size_t(y) * std::size_t(width) + std::size_t(x); }
    bool Inside(int x, int y) const { return !visited[At(x, y)] && labels.Row(y)[x] == label; }
    void Mark(int x, int y) {
        visited[At(x, y)] = 1;
        const std::uint8_t* p = colour.Row(y) + 3 * std::int64_t{x};
        for (int k = 0; k < 3; ++k) sum[k] += p[k];
        ++pixels;
    }
    void Meet(int, int) {}
    bool Span(int, int, int) { return ++spans < kMaxSpans; }
};

RegionBlender::RegionBlender(Image* colour, Image* weights, Image* labels) {
    if (!colour || !colour->valid) return;
    const int w = colour->width, h = colour->height;
    valid_ = engine::Fits(colour, 24, w, h) && engine::Fits(weights, 8, w, h) && engine::Fits(labels, 8, w, h);
    if (!valid_) return;
    colour_ = engine::PlaneOf(colour);
    weights_ = engine::PlaneOf(weights);
    labels_ = engine::PlaneOf(labels);
    flood_.LimitSeeds(kMaxSeeds);
}

int RegionBlender::Run(const std::uint8_t* table) {
    if (!valid_ || !table) return 0;
    visited_.assign(std::size_t(colour_.width) * std::size_t(colour_.height), 0);
    for (int y = 0; y < colour_.height; ++y)
        for (int x = 0; x < colour_.width; ++x)
            if (!visited_[std::size_t(y) * std::size_t(colour_.width) + std::size_t(x)]) BlendPatch(x, y, table);
    visited_ = {};
    return 1;
}

void RegionBlender::BlendPatch(int x, int y, const std::uint8_t* table) {
    Patch patch{colour_, labels_, visited_.data(), colour_.width, labels_.Row(y)[x]};
    engine::FloodFrom(flood_, colour_.width, colour_.height, x, y, patch);
    if (patch.pixels == 0) return;
    const int mean[3] = {int(patch.sum[0] / patch.pixels), int(patch.sum[1] / patch.pixels),
                         int(patch.sum[2] / patch.pixels)};
    for (const engine::FloodSpan& span : flood_.Spans()) {
        const std::uint8_t* e = weights_.Row(span.y);
        std::uint8_t* p = colour_.Row(span.y) + 3 * std::int64_t{span.x0};
        for (int i = span.x0; i <= span.x1; ++i, p += 3)
            for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(p[k] + ((table[e[i]] * (mean[k] - p[k])) >> 8));
    }
}

}  // namespace canvora::painters1
