#include "tools/brushes/knife_brush.h"

#include <algorithm>
#include <cmath>

#include "tools/brushes/brush_field.h"

namespace canvora::tools {

namespace {

double Gauss(double d, double sigma) { return std::exp(-0.5 * (d / sigma) * (d / sigma)); }

}  // namespace

BrushPlanes MakeKnifeBrush(const KnifeRecipe& r) {
    Random random(r.seed);
    const int L = r.length, B = r.breadth;
    const double margin = std::max(1.5, 0.04 * B);
    const double tipRadius = 0.25 * B;
    // Where the heel edge meets the rounded tip.
    const double heelAtTip = L * (0.015 + r.heelSlant * (1 - (margin + tipRadius) / B));
    const SmoothNoise tear(L, 1, std::max(12.0, L / 12.0), 1, random);
    const SmoothNoise tearFine(L, 1, 2.5, 1, random);
    const SmoothNoise liftTear(1, B, 1, 4, random);
    const FractalNoise scratches(L, B, 1.6, 3, 0.6, random, 9, 1);
    const FractalNoise slab(L, B, std::max(8.0, B / 3.0), 2, 0.5, random, 2, 1);
    // Broad ripples the blade drags along its way.
    const FractalNoise drag(L, B, std::max(3.0, B / 10.0), 2, 0.5, random, 6, 1);

    Field shape(L, B), texture(L, B);
    for (int v = 0; v < B; ++v) {
        for (int u = 0; u < L; ++u) {
            const double a = double(u) / L;
            // The blade's own edge is straight; the trailing side narrows the
            // wedge along a curve and tears a little.
            const double top = B - margin - 0.02 * B * a;
            // Near the heel the trailing side curves up into the blade's rounded tip.
            const double fromTip = std::clamp(u - heelAtTip, 0.0, tipRadius);
            const double tip = tipRadius - std::sqrt(tipRadius * tipRadius - (tipRadius - fromTip) * (tipRadius - fromTip));
            const double bottom = margin + (1 - r.endBreadth) * (B - 2 * margin) * std::pow(a, 1.2) + tip +
                                  (tear.At(u, 0) - 0.5) * 0.05 * B + (tearFine.At(u, 0) - 0.5) * 1.2;
            const double heel = L * (0.015 + r.heelSlant * (1 - double(v) / B));
            const double lift = L * (0.985 - 0.06 * double(v) / B) + (liftTear.At(0, v) - 0.5) * 0.012 * L;
            const double dTop = top - v, dBottom = v - bottom, dHeel = u - heel, dLift = lift - u;
            const double inside = std::min(std::min(dTop, dBottom), std::min(dHeel, dLift));
            const double cover = Clamp01(inside + 0.5);
            if (cover <= 0) continue;

            // Scraped thin in streaks toward the end and along the torn side.
            const double thinning = r.scrape * (0.08 + 0.92 * SmoothStep(0.45, 1, a)) +
                                    0.35 * r.scrape * SmoothStep(8, 0, dBottom);
            const double streak = scratches.At(u, v);
            const double scraped = SmoothStep(0.62 - 0.35 * thinning, 0.45 - 0.35 * thinning, streak) * thinning;
            shape.At(u, v) = cover * Clamp01(1 - 1.05 * scraped);

            // Ridges: light where the paint rises at an edge, shadowed just inside;
            // the thickest where the knife lifted and left its load.
            const double edgeRidge = r.ridge * (0.45 * std::exp(-dTop / 2.2) - 0.25 * Gauss(dTop - 6, 2.5) +
                                                (0.65 * std::exp(-dLift / 5) - 0.35 * Gauss(dLift - 13, 5)) * (1 - scraped) +
                                                0.3 * std::exp(-dHeel / 3) - 0.15 * Gauss(dHeel - 8, 3));
            // The flat slab catches the light evenly, a little more toward the blade's edge.
            const double sheen = 0.18 * (Clamp01((v - bottom) / std::max(1.0, top - bottom)) - 0.5);
            texture.At(u, v) = edgeRidge + sheen + 0.12 * (slab.At(u, v) - 0.5) + 0.18 * (drag.At(u, v) - 0.5) +
                               (0.03 + 0.6 * thinning) * (streak - 0.5) * 1.4;
        }
    }
    if (r.angle == 0) return StrokePlanes(shape, texture, r.upright);
    return StrokePlanes(shape.Rotated(r.angle), texture.Rotated(r.angle), r.upright);
}

}  // namespace canvora::tools
