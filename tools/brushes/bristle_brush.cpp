#include "tools/brushes/bristle_brush.h"

#include <algorithm>
#include <cmath>

#include "tools/brushes/brush_field.h"

namespace canvora::tools {

namespace {

struct Hair {
    double across;     // centre across the stroke, pixels
    double width;      // gaussian width of its trace
    double load;       // 0..1
    double tone;       // its own colour shift, -0.5..0.5
    double start;      // where it touches down
    double end;        // where it leaves the canvas
};

double Gauss(double d, double sigma) { return std::exp(-0.5 * (d / sigma) * (d / sigma)); }

std::vector<Hair> LayHairs(const BristleRecipe& r, Random& random) {
    const double L = r.length, B = r.breadth;
    const int count = std::max(3, static_cast<int>(std::lround(B * 0.9 / r.hairPitch)));
    std::vector<double> positions;
    std::vector<double> clumpLoads;
    std::vector<int> clumpOf;
    double position = 0;
    for (int i = 0; i < count; ++i) {
        const bool newClump = i == 0 || random.Uniform() < 1 / r.clumpHairs;
        if (newClump) {
            clumpLoads.push_back(1 - r.loadSpread * 0.7 * random.Uniform());
            if (i > 0) position += r.hairPitch * (1.2 + 0.9 * random.Uniform());
        } else {
            position += r.hairPitch * (0.75 + 0.45 * random.Uniform());
        }
        positions.push_back(position);
        clumpOf.push_back(static_cast<int>(clumpLoads.size()) - 1);
    }
    const double margin = 0.05 * B + r.hairPitch * 0.5;
    const double spread = std::max(positions.back(), 1.0);
    std::vector<Hair> hairs;
    for (int i = 0; i < count; ++i) {
        Hair h;
        h.across = margin + (B - 2 * margin) * positions[i] / spread;
        h.width = r.hairPitch * (0.4 + 0.2 * random.Uniform());
        h.load = clumpLoads[clumpOf[i]] * (1 - r.loadSpread * 0.35 * random.Uniform());
        h.tone = random.Uniform() - 0.5;
        const double side = (h.across - B / 2) / (B / 2);  // -1 .. 1
        // A flat brush touches down with rounded corners.
        h.start = 2 + 0.16 * B * (1 - std::sqrt(std::max(0.0, 1 - side * side))) + 3 * random.Uniform();
        h.end = L - 3 - r.raggedEnd * L * (0.1 + 0.9 * std::pow(random.Uniform(), 0.8)) -
                r.raggedEnd * L * 0.6 * side * side;
        hairs.push_back(h);
    }
    return hairs;
}

}  // namespace

BrushPlanes MakeBristleBrush(const BristleRecipe& r) {
    Random random(r.seed);
    const int L = r.length, B = r.breadth;
    const std::vector<Hair> hairs = LayHairs(r, random);
    const int count = static_cast<int>(hairs.size());
    // Along each hair: coarse and fine breaks where it runs dry (one lattice row per hair).
    const LatticeNoise coarseBreaks(L / 22 + 3, count, random);
    // The canvas tooth a dry hair catches on, drawn out along the stroke.
    const FractalNoise tooth(L, B, 3.0, 2, 0.6, random, 3.0, 0.8);
    const LatticeNoise ridgeFade(L / 40 + 3, count, random);
    const FractalNoise mixing(L, B, std::max(B * 0.5, 12.0), 3, 0.5, random, 2.5, 1);

    Field paint(L, B), grooves(L, B), tone(L, B), weight(L, B), touch(L, B, 1e9);
    for (int i = 0; i < count; ++i) {
        const Hair& h = hairs[i];
        const double taper = 0.04 * L;
        const int v0 = std::max(0, static_cast<int>(h.across - 3 * h.width));
        const int v1 = std::min(B - 1, static_cast<int>(h.across + 3 * h.width) + 1);
        for (int u = 0; u < L; ++u) {
            const double present = SmoothStep(h.start - 1.5, h.start + 2.5, u) * SmoothStep(h.end + taper, h.end - taper, u);
            if (present <= 0) continue;
            const double dry = r.dryness * SmoothStep(r.dryFrom * L, L, u);
            const double hairDry = coarseBreaks.At(u / 22.0, i);
            const double runOut = 1 - 0.3 * u / L;
            const double ridge = (0.55 + 0.45 * ridgeFade.At(u / 40.0, i)) * present;
            for (int v = v0; v <= v1; ++v) {
                const double g = Gauss(v - h.across, h.width);
                const double keep = SmoothStep(dry - 0.1, dry + 0.1, 0.4 * hairDry + 0.6 * tooth.At(u, v));
                paint.At(u, v) += h.load * present * runOut * keep * g;
                grooves.At(u, v) += ridge * Gauss(v - h.across, 0.55 * h.width);
                tone.At(u, v) += h.tone * g;
                weight.At(u, v) += g;
                if (g > 0.5) touch.At(u, v) = std::min(touch.At(u, v), h.start);
            }
        }
    }

    Field shape(L, B), texture(L, B);
    const double full = 1 - std::exp(-1.7 * 1.3);
    for (int v = 0; v < B; ++v) {
        for (int u = 0; u < L; ++u) {
            shape.At(u, v) = Clamp01((1 - std::exp(-1.7 * paint.At(u, v))) / full);
            const double w = weight.At(u, v);
            const double ownTone = w > 1e-6 ? tone.At(u, v) / w : 0;
            // Paint heaps up where the brush touched down.
            const double heap = touch.At(u, v) < 1e8 ? std::exp(-std::max(0.0, u - touch.At(u, v)) / 6) : 0;
            texture.At(u, v) = r.grooves * (std::min(grooves.At(u, v), 1.2) - 0.6) * 1.4 + 0.22 * ownTone +
                               0.25 * (mixing.At(u, v) - 0.5) + 0.35 * heap;
        }
    }

    BrushPlanes planes = StrokePlanes(shape, texture, r.upright);
    planes.texturePercent = r.texturePercent;
    return planes;
}

}  // namespace canvora::tools
