#include "tools/brushes/pastel_brush.h"

#include <algorithm>
#include <cmath>

namespace canvora::tools {

namespace {

// The value below which share of the field's values lie.
double Quantile(const Field& field, double share) {
    std::vector<double> values;
    for (int y = 0; y < field.Height(); ++y)
        for (int x = 0; x < field.Width(); ++x) values.push_back(field.At(x, y));
    const auto k = static_cast<std::size_t>(std::clamp(share, 0.0, 1.0) * (values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

}  // namespace

BrushPlanes MakePastelBrush(const PastelRecipe& r) {
    Random random(r.seed);
    const int S = r.size;
    const auto path = SampleCurve(r.curve, S, S);
    const auto pressure = [](double t) { return 0.85 + 0.15 * SmoothStep(0, 0.3, t) * SmoothStep(1, 0.75, t); };
    const Field cover = DragNib(S, S, path, r.nib, pressure);

    // A crumbly edge, and crumbs in a halo beside the stroke.
    const FractalNoise crumbs(S, S, std::max(2.0, r.grainSize * 1.5), 3, 0.6, random);
    const int soften = std::max(1, static_cast<int>(std::lround(r.grainSize)));
    const Field body = RoughenEdge(cover, soften, r.crumble, crumbs);
    const Field halo = Blur(cover, std::max(2, S / 30));
    // Less pressure toward the edges of the stroke.
    const Field press = Blur(cover, std::max(2, S / 25));
    const FractalNoise specks(S, S, std::max(1.5, r.grainSize * 0.6), 2, 0.5, random);
    // Pressure varies along the stroke: streaks in the direction it runs.
    const Point run{path.back().at.x - path.front().at.x, path.back().at.y - path.front().at.y};
    const double runLength = std::max(std::hypot(run.x, run.y), 1.0);
    const Point along{run.x / runLength, run.y / runLength};
    const FractalNoise drag(S, S, std::max(3.0, S / 12.0), 3, 0.5, random);

    Field shape(S, S), texture(S, S);
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            const double u = x * along.x + y * along.y, v = -x * along.y + y * along.x;
            const double streak = drag.At(u / 6 + S, v * 1.5 + S);  // kept positive: the noise repeats anyway
            double s = body.At(x, y) * (0.55 + 0.45 * SmoothStep(0.3, 0.9, press.At(x, y))) *
                       (0.85 + 0.3 * (streak - 0.5));
            if (s > 0) {
                // Firm where the stick lands, lighter where it lifts off.
                const double t = path[NearestOnPath(path, {double(x), double(y)}).index].t;
                s *= 1 - (1 - r.liftWeight) * SmoothStep(1 - r.lift, 1, t);
            }
            const double loose = SmoothStep(0.05, 0.35, halo.At(x, y)) * (1 - body.At(x, y));
            s = std::max(s, 0.75 * loose * SmoothStep(0.74, 0.8, specks.At(x, y)));
            shape.At(x, y) = Clamp01(s);
            texture.At(x, y) = 0.55 * (streak - 0.5) + 0.15 * (specks.At(x, y) - 0.5);
        }
    }

    // The paper's tooth: one octave of fine noise, so the valleys are evenly
    // spread rather than clumped. The deepest (a third of the cover) take
    // all the pigment away; the rest of the cover takes part of it, so they
    // open only where the stick presses lightly.
    const FractalNoise grain(S, S, r.grainSize, 1, 0.5, random);
    Field paper(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) paper.At(x, y) = grain.At(x, y);
    const double deep = Quantile(paper, r.grainCover / 3), shallow = Quantile(paper, r.grainCover);
    Field hole(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const double p = paper.At(x, y);
            hole.At(x, y) = p <= deep ? 1 : 0.6 * SmoothStep(shallow, deep, p);
        }

    BrushPlanes planes;
    planes.width = S;
    planes.height = S;
    planes.shape = shape.Bytes(0, 255);
    planes.hole = hole.Bytes(0, 255);
    if (r.textured) planes.texture = texture.Bytes(128, 127);
    planes.holePercent = r.holePercent;
    return planes;
}

}  // namespace canvora::tools
