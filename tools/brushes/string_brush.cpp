/*
 * Shades the thread pixel by pixel from the nearest point on its sampled path: the place along the
 * path sets thickness and fraying, the signed distance from it sets cover and shading. Loose
 * fibres are then merged into the same shape field, and StrokePlanes turns both fields into
 * planes. One generator seeded by the recipe feeds every random choice, so adding or moving a draw
 * changes all the later ones.
 */
#include "tools/brushes/string_brush.h"

#include <algorithm>
#include <cmath>

namespace canvora::tools {

BrushPlanes MakeStringBrush(const StringRecipe& r) {
    Random random(r.seed);
    const int W = r.width, H = r.height;
    const auto path = SampleCurve(r.curve, W, H, 0.25);
    // Each fraying strand wanders off the thread's line by its own amount.
    const double strandSide[3] = {-1, 0.15 * (random.Uniform() - 0.5), 1};
    const double strandSpread[3] = {0.8 + 0.5 * random.Uniform(), 0.3, 0.8 + 0.5 * random.Uniform()};

    Field shape(W, H), texture(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const PathHit hit = NearestOnPath(path, {double(x), double(y)});
            const PathSample& p = path[hit.index];
            const double t = p.t;
            // Thinner toward both ends.
            const double taper = std::pow(SmoothStep(0, 0.18, t) * SmoothStep(1, 0.82, t), 0.5);
            // With thickness 8 the half width runs from 1.4 at the ends to 4 in the middle. The
            // floor of 0.6 keeps a thin thread visible and strandHalf above zero, which the
            // division below needs.
            const double half = std::max(0.6, 0.5 * r.thickness * (0.35 + 0.65 * taper));
            // Inside the fraying ends the thread parts into three strands.
            const double fraying = std::max(SmoothStep(r.fray, 0, t), SmoothStep(1 - r.fray, 1, t));
            double cover = 0;
            double across = 0;  // -1 .. 1 across the strand that covers the pixel
            for (int k = 0; k < 3; ++k) {
                // Away from the ends fraying is 0, so the three strands coincide as one thread. At
                // t = 0 with thickness 8 an outer strand sits 1.8 to 2.9 pixels off the line and
                // is 0.56 in half width.
                const double offset = strandSide[k] * strandSpread[k] * fraying * half * 1.6;
                const double strandHalf = half * (1 - 0.6 * fraying);
                const double d = hit.distance - offset;
                const double c = Clamp01(strandHalf - std::abs(d) + 0.5);
                if (c > cover) {
                    cover = c;
                    across = std::clamp(d / strandHalf, -1.0, 1.0);
                }
            }
            shape.At(x, y) = cover;
            const double stripes = std::sin(2 * M_PI * (p.s + hit.distance * 1.4) / r.twist);
            texture.At(x, y) = 0.22 * stripes + 0.45 * (0.45 - across * across) - 0.2 * fraying;
        }
    }

    // Loose fibres: short straight hairs leaving the thread at a shallow angle.
    for (int k = 0; k < r.fibres; ++k) {
        const PathSample& p = path[static_cast<std::size_t>(random.Below(static_cast<int>(path.size())))];
        const double side = random.Uniform() < 0.5 ? -1 : 1;
        const double turn = side * (0.2 + 0.5 * random.Uniform());
        const double reach = r.thickness * (0.6 + 1.2 * random.Uniform());
        const double dx = p.tangent.x * std::cos(turn) - p.tangent.y * std::sin(turn);
        const double dy = p.tangent.x * std::sin(turn) + p.tangent.y * std::cos(turn);
        const double strength = 0.55 + 0.35 * random.Uniform();
        // Steps of 0.3 pixel overlap, so the hair has no gaps; it fades to half its strength at
        // the tip.
        for (double s = 0; s <= reach; s += 0.3) {
            const double fx = p.at.x + dx * s, fy = p.at.y + dy * s;
            const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
            for (int y = y0; y <= y0 + 1; ++y) {
                for (int x = x0; x <= x0 + 1; ++x) {
                    if (x < 0 || y < 0 || x >= W || y >= H) continue;
                    const double c = Clamp01(1 - std::hypot(x - fx, y - fy)) * strength * (1 - 0.5 * s / reach);
                    // The maximum keeps a hair from thinning the thread it crosses.
                    shape.At(x, y) = std::max(shape.At(x, y), c);
                }
            }
        }
    }

    return StrokePlanes(shape, texture, false);
}

}  // namespace canvora::tools
