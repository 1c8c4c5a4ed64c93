#include "tools/brushes/bristle_brush.h"

#include <algorithm>
#include <cmath>

#include "tools/brushes/brush_field.h"
#include "tools/brushes/brush_path.h"

namespace canvora::tools {

namespace {

constexpr double kPi = 3.14159265358979;

struct Hair {
    double across;     // centre across the stroke, pixels
    double width;      // gaussian width of its trace
    double load;       // 0..1
    double tone;       // its own colour shift, -0.5..0.5
    double start;      // where it touches down
    double end;        // where it leaves the canvas
};

double Gauss(double d, double sigma) { return std::exp(-0.5 * (d / sigma) * (d / sigma)); }

std::vector<Hair> LayHairs(const BristleRecipe& r, int length, Random& random) {
    const double L = length, B = r.breadth;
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
        h.width = r.hairPitch * r.hairWidth * (0.8 + 0.4 * random.Uniform());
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

// The stroke drawn straight along x, length x breadth: its shape (0..1) and
// texture (about -1..1).
struct StrokeFields {
    Field shape, texture;
};

StrokeFields StraightStroke(const BristleRecipe& r, int L, Random& random) {
    const int B = r.breadth;
    const std::vector<Hair> hairs = LayHairs(r, L, random);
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

    StrokeFields out{Field(L, B), Field(L, B)};
    const double full = 1 - std::exp(-1.7 * 1.3);
    const double ridgeWidth = std::max(2.0, 0.06 * B);
    for (int v = 0; v < B; ++v) {
        for (int u = 0; u < L; ++u) {
            const double feather = r.softEdge > 0 ? SmoothStep(0, r.softEdge * B / 2, std::min(v, B - 1 - v)) *
                                                        SmoothStep(0, r.softEdge * B / 2, u)
                                                  : 1;
            out.shape.At(u, v) = feather * Clamp01((1 - std::exp(-1.7 * paint.At(u, v))) / full);
            const double w = weight.At(u, v);
            const double ownTone = w > 1e-6 ? tone.At(u, v) / w : 0;
            // Paint heaps up where the brush touched down.
            const double heap = touch.At(u, v) < 1e8 ? std::exp(-std::max(0.0, u - touch.At(u, v)) / 6) : 0;
            // And is pushed up along the sides: a light ridge just inside each edge.
            const double side = std::min(v, B - 1 - v);
            const double ridge = std::exp(-std::abs(side - 0.05 * B - ridgeWidth) / ridgeWidth);
            out.texture.At(u, v) = r.grooves * (std::min(grooves.At(u, v), 1.2) - 0.6) * 1.4 + 0.22 * ownTone +
                                   r.mixing * (mixing.At(u, v) - 0.5) + r.heap * heap + r.sideRidges * (ridge - 0.3);
        }
    }
    return out;
}

// The straight stroke laid along the path (sampled every pixel) in a width x
// height box: each box pixel takes the stroke's value at the arc length of
// its nearest path point and its distance across; beyond either end the
// path runs on straight.
Field AlongPath(const Field& straight, const std::vector<PathSample>& path, int width, int height) {
    Field out(width, height);
    const double L = straight.Width(), B = straight.Height();
    const double total = std::max(path.back().s, 1.0);
    const std::size_t n = path.size();
    constexpr std::size_t kStride = 8;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto distance2 = [&](std::size_t i) {
                const double dx = x - path[i].at.x, dy = y - path[i].at.y;
                return dx * dx + dy * dy;
            };
            // Every eighth point, then the ones around the nearest of them.
            std::size_t best = 0;
            for (std::size_t i = 0; i < n; i += kStride)
                if (distance2(i) < distance2(best)) best = i;
            const std::size_t from = best > kStride ? best - kStride : 0, to = std::min(n - 1, best + kStride);
            for (std::size_t i = from; i <= to; ++i)
                if (distance2(i) < distance2(best)) best = i;
            const PathSample& s = path[best];
            const double dx = x - s.at.x, dy = y - s.at.y;
            const double along = s.tangent.x * dx + s.tangent.y * dy;
            double u = s.s * (L - 1) / total;
            if ((best == 0 && along < 0) || (best == n - 1 && along > 0)) u += along;
            const double v = (B - 1) / 2 + s.tangent.x * dy - s.tangent.y * dx;
            if (u < 0 || u > L - 1 || v < 0 || v > B - 1) continue;
            out.At(x, y) = straight.Sample(u, v);
        }
    }
    return out;
}

// The stroke turned by the recipe's angle and swept along its arc, in the
// box that holds it with a small margin.
BrushPlanes LaidAtAngle(const BristleRecipe& r, const StrokeFields& stroke) {
    const double L = stroke.shape.Width(), B = stroke.shape.Height();
    const double turn = (r.angle + (r.upright ? 90 : 0)) * kPi / 180;
    const double c = std::cos(turn), s = std::sin(turn);
    auto place = [&](double along, double across) { return Point{along * c - across * s, along * s + across * c}; };
    // A cubic whose middle lies bend x L off the chord.
    const double lift = r.bend * L * 4 / 3;
    Curve arc{place(0, 0), place(L / 3, lift), place(2 * L / 3, lift), place(L, 0)};
    std::vector<PathSample> path = SampleCurvePixels(arc, 1.0);
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const PathSample& p : path) {
        minX = std::min(minX, p.at.x), maxX = std::max(maxX, p.at.x);
        minY = std::min(minY, p.at.y), maxY = std::max(maxY, p.at.y);
    }
    const double reach = B / 2 + 3;
    for (PathSample& p : path) p.at = {p.at.x - minX + reach, p.at.y - minY + reach};
    const int width = static_cast<int>(std::ceil(maxX - minX + 2 * reach));
    const int height = static_cast<int>(std::ceil(maxY - minY + 2 * reach));

    BrushPlanes planes;
    planes.width = width;
    planes.height = height;
    planes.shape = AlongPath(stroke.shape, path, width, height).Bytes(0, 255);
    planes.texture = AlongPath(stroke.texture, path, width, height).Bytes(128, 127);
    return planes;
}

}  // namespace

BrushPlanes MakeBristleBrush(const BristleRecipe& r) {
    Random random(r.seed);
    const StrokeFields stroke = StraightStroke(r, r.length, random);
    BrushPlanes planes =
        r.angle == 0 && r.bend == 0 ? StrokePlanes(stroke.shape, stroke.texture, r.upright) : LaidAtAngle(r, stroke);
    planes.texturePercent = r.texturePercent;
    return planes;
}

}  // namespace canvora::tools
