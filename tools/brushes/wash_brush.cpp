#include "tools/brushes/wash_brush.h"

#include <algorithm>
#include <cmath>

#include "tools/brushes/brush_field.h"

namespace canvora::tools {

namespace {

// How far inside the wash a point lies, in pixels (negative outside), and
// how much paint the end leaves there (1 but in the dry end).
struct Inside {
    double depth;
    double dryEnd;
};

}  // namespace

BrushPlanes MakeWashBrush(const WashRecipe& r) {
    Random random(r.seed);
    const int L = r.length, B = r.breadth;
    const SmoothNoise topEdge(L, 1, std::max(20.0, L / 6.0), 1, random);
    const SmoothNoise bottomEdge(L, 1, std::max(20.0, L / 6.0), 1, random);
    const SmoothNoise endEdge(1, B, 1, std::max(8.0, B / 6.0), random);
    const SmoothNoise hairEnds(1, B, 1, 2.5, random);
    const FractalNoise outline(L, B, std::max(6.0, std::min(L, B) / 10.0), 3, 0.5, random);
    const FractalNoise blooms(L, B, std::max(12.0, std::min(L, B) / 3.0), 3, 0.55, random);
    const FractalNoise granules(L, B, 1.6, 2, 0.6, random);
    const FractalNoise hairs(L, B, 3, 3, 0.6, random, 8, 1);

    auto insideOf = [&](int u, int v) -> Inside {
        if (r.pool) {
            // An oval whose outline wavers, soft over a wide ring.
            const double cx = (L - 1) / 2.0, cy = (B - 1) / 2.0;
            const double dx = (u - cx) / (0.47 * L), dy = (v - cy) / (0.47 * B);
            const double rho = std::hypot(dx, dy);
            const double reach = 1 - 0.22 * outline.At(u, v);
            return {(reach - rho) * 0.47 * std::min(L, B), 1};
        }
        const double top = B * (0.92 - 0.06 * topEdge.At(u, 0));
        const double bottom = B * (0.08 + 0.06 * bottomEdge.At(u, 0));
        const double side = (v - B / 2.0) / (B / 2.0);
        const double touch = 2 + 0.25 * B * (1 - std::sqrt(std::max(0.0, 1 - side * side)));
        // Each few hairs leave the paper at their own place.
        const double end = L * (0.97 - 0.06 * endEdge.At(0, v) - 0.1 * hairEnds.At(0, v));
        const double depth = std::min(std::min(top - v, v - bottom), std::min(u - touch, end - u)) +
                             (outline.At(u, v) - 0.5) * 2.5;
        // The brush runs out over the last fifth: streaks along the hairs.
        const double dry = SmoothStep(0.72 * L, end, u);
        const double streak = hairs.At(u, v);
        return {depth, 1 - dry * (0.35 + 0.6 * SmoothStep(0.56, 0.4, streak))};
    };

    Field shape(L, B), texture(L, B);
    const double soft = r.pool ? 0.3 * std::min(L, B) : 1.5;
    const double rimWidth = r.pool ? 6 : 3.5;
    for (int v = 0; v < B; ++v) {
        for (int u = 0; u < L; ++u) {
            const Inside in = insideOf(u, v);
            if (in.depth < -2) continue;
            const double cover = SmoothStep(-1, soft, in.depth) * in.dryEnd;
            const double rim = std::exp(-std::max(0.0, in.depth - (r.pool ? soft * 0.4 : 0)) / rimWidth);
            const double bloom = blooms.At(u, v);
            shape.At(u, v) = Clamp01(cover * (r.body * (0.85 + 0.35 * (bloom - 0.5)) + r.rim * rim));
            texture.At(u, v) =
                0.3 * (granules.At(u, v) - 0.5) + 0.3 * (bloom - 0.5) - 0.22 * rim + 0.1 * (hairs.At(u, v) - 0.5);
        }
    }
    BrushPlanes planes = StrokePlanes(shape, texture, r.upright);
    planes.texturePercent = r.texturePercent;
    return planes;
}

}  // namespace canvora::tools
