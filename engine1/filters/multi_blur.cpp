// Zolan's two-scale blur, pulled toward the picture's centre by focus: the
// dreamy background of an airbrush painting.
#include <cstdint>

#include "engine/planes/image_plane.h"
#include "engine1/filters/gate_filter.h"
#include "engine1/filters/shrink_blur.h"
#include "imaging/image.h"

namespace canvora::engine1 {

// The plane value of a pixel picks its entry in all three tables. Both blurs are finished before
// the first write, and the loop then reads only them, the plane and the tables, never the source.
void GateFilter::MultiBlur(const Image* plane, int shrinkG, int shrinkH, const std::uint8_t* mix,
                           const std::uint8_t* distance, const std::uint8_t* balance, bool toWork) {
    if (!valid_ || !mix || !distance || !balance || !engine::Fits(plane, 8, width_, height_)) return;
    Image g(VMEM_VIRTUAL), h(VMEM_VIRTUAL);
    ShrinkBlur(Source(toWork), shrinkG, 4, &g);
    ShrinkBlur(Source(toWork), shrinkH, 8, &h);
    const engine::ImagePlane first = engine::PlaneOf(&g), second = engine::PlaneOf(&h);
    const engine::ImagePlane out = engine::PlaneOf(Destination(toWork));
    const engine::ImagePlane levels = engine::PlaneOf(plane);
    const int cx = width_ / 2, cy = height_ / 2;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* level = levels.Row(y);
        std::uint8_t* o = out.Row(y);
        for (int x = 0; x < width_; ++x, o += 3) {
            // With cx = 200 and k = 128, x = 100 reads from 150 and x = 300 from 250. Truncation
            // toward zero keeps the moved point between the pixel and the centre, so it stays
            // inside the picture.
            const int d = mix[level[x]], e = balance[level[x]], k = distance[level[x]];
            // Both coordinates move toward the centre by at most 255/256 of the way.
            const int mx = x + (cx - x) * k / 256, my = y + (cy - y) * k / 256;
            const std::uint8_t* g0 = first.Row(y) + 3 * x;
            const std::uint8_t* h0 = second.Row(y) + 3 * x;
            const std::uint8_t* g1 = first.Row(my) + 3 * mx;
            const std::uint8_t* h1 = second.Row(my) + 3 * mx;
            for (int c = 0; c < 3; ++c) {
                // For G = 100, H = 60 and d = 128 this gives 100 - 20 = 80. Dividing by 256 means
                // that even an entry of 255 stops just short of H.
                const int here = g0[c] + (h0[c] - g0[c]) * d / 256;
                const int moved = g1[c] + (h1[c] - g1[c]) * d / 256;
                // Continuing with here = 80, moved = 120 and e = 64 stores 90; the result lies
                // between the two mixes, so the narrowing cast loses nothing.
                o[c] = static_cast<std::uint8_t>(here + (moved - here) * e / 256);
            }
        }
    }
}

// Blends into what the destination already holds, so that image must contain a finished picture
// beforehand.
void GateFilter::MaskedBlend(const Image* plane, const std::uint8_t* weights, bool toWork) {
    if (!valid_ || !weights || !engine::Fits(plane, 8, width_, height_)) return;
    const engine::ImagePlane in = engine::PlaneOf(Source(toWork)), out = engine::PlaneOf(Destination(toWork));
    const engine::ImagePlane levels = engine::PlaneOf(plane);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* level = levels.Row(y);
        const std::uint8_t* s = in.Row(y);
        std::uint8_t* o = out.Row(y);
        for (int x = 0; x < width_; ++x, s += 3, o += 3) {
            const int d = weights[level[x]];
            if (d == 0) continue;
            // Division by 255 lets a full weight reproduce the source exactly; o = 200, s = 100
            // and d = 51 give 180.
            for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(o[c] + (s[c] - o[c]) * d / 255);
        }
    }
}

}  // namespace canvora::engine1
