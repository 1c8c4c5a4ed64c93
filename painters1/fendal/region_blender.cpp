/*
 * Finds connected areas of equal label and moves their pixels toward the area's mean colour. Run
 * scans the canvas row by row and starts a patch at each pixel not yet visited; BlendPatch floods
 * it, with Patch testing, marking and summing, then walks the stored spans again to write. Summing
 * ends before the first write, and the visited plane keeps blended pixels out of later means. The
 * planes refer to the caller's images, which must outlive the blender.
 */
#include "painters1/fendal/region_blender.h"

#include "imaging/image.h"

namespace canvora::painters1 {

// One patch: the unvisited pixels of one label, visited in their own plane;
// its colour is summed span by span.
struct RegionBlender::Patch {
    const engine::ImagePlane& colour;
    const engine::ImagePlane& labels;
    std::uint8_t* visited;
    std::size_t width;
    std::uint8_t label;
    std::int64_t sum[3] = {0, 0, 0};
    std::int64_t pixels = 0;
    int spans = 0;

    bool Inside(int x, int y) const {
        return labels.Row(y)[x] == label && !visited[std::size_t(y) * width + std::size_t(x)];
    }
    void Mark(int x, int y) { visited[std::size_t(y) * width + std::size_t(x)] = 1; }
    void Meet(int, int) {}
    bool Span(int x0, int x1, int y) {
        const std::uint8_t* p = colour.Row(y) + 3 * std::int64_t{x0};
        std::int64_t blue = 0, green = 0, red = 0;
        for (int x = x0; x <= x1; ++x, p += 3) {
            blue += p[0];
            green += p[1];
            red += p[2];
        }
        sum[0] += blue;
        sum[1] += green;
        sum[2] += red;
        pixels += x1 - x0 + 1;
        // The span that reaches the limit is already in the sums when false is returned, so the
        // 5000th span still counts toward the mean.
        return ++spans < kMaxSpans;
    }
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
    for (int y = 0; y < colour_.height; ++y) {
        const std::uint8_t* row = visited_.data() + std::size_t(y) * std::size_t(colour_.width);
        // Pixels before the scan position are already marked, so whatever a stopped fill leaves
        // lies ahead and one forward pass finds it.
        for (int x = 0; (x = engine::NextUnmarked(row, x, colour_.width, 1)) < colour_.width; ++x)
            BlendPatch(x, y, table);
    }
    visited_ = {};
    return 1;
}

void RegionBlender::BlendPatch(int x, int y, const std::uint8_t* table) {
    Patch patch{colour_, labels_, visited_.data(), std::size_t(colour_.width), labels_.Row(y)[x]};
    engine::FloodFrom(flood_, colour_.width, colour_.height, x, y, patch);
    // Guards the divisions below against a fill that summed nothing.
    if (patch.pixels == 0) return;
    const int mean[3] = {int(patch.sum[0] / patch.pixels), int(patch.sum[1] / patch.pixels),
                         int(patch.sum[2] / patch.pixels)};
    for (const engine::FloodSpan& span : flood_.Spans()) {
        const std::uint8_t* e = weights_.Row(span.y);
        std::uint8_t* p = colour_.Row(span.y) + 3 * std::int64_t{span.x0};
        for (int i = span.x0; i <= span.x1; ++i, p += 3) {
            const int weight = table[e[i]];
            // Weight 128 moves 200 toward a mean of 100 by -12800 >> 8 = -50, giving 150. The
            // shift rounds down, so weight 255 takes 200 fully to 100 but lifts 100 only to 199
            // for a mean of 200. The result stays between pixel and mean, so the cast loses
            // nothing.
            p[0] = static_cast<std::uint8_t>(p[0] + ((weight * (mean[0] - p[0])) >> 8));
            p[1] = static_cast<std::uint8_t>(p[1] + ((weight * (mean[1] - p[1])) >> 8));
            p[2] = static_cast<std::uint8_t>(p[2] + ((weight * (mean[2] - p[2])) >> 8));
        }
    }
}

}  // namespace canvora::painters1
