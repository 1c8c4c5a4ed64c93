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
    // Less pressure toward the edges of the stroke: there the grain opens up.
    const Field press = Blur(cover, std::max(2, S / 25));
    const FractalNoise specks(S, S, std::max(1.5, r.grainSize * 0.6), 2, 0.5, random);
    // Pressure varies along the stroke: streaks in the direction it runs.
    const Point run{path.back().at.x - path.front().at.x, path.back().at.y - path.front().at.y};
    const double runLength = std::max(std::hypot(run.x, run.y), 1.0);
    const Point along{run.x / runLength, run.y / runLength};
    const FractalNoise drag(S, S, std::max(3.0, S / 12.0), 3, 0.5, random);

    Field shape(S, S), texture(S, S), paper(S, S);
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            const double u = x * along.x + y * along.y, v = -x * along.y + y * along.x;
            const double streak = drag.At(u / 6 + S, v * 1.5 + S);  // kept positive: the noise repeats anyway
            double s = body.At(x, y) * (0.55 + 0.45 * SmoothStep(0.3, 0.9, press.At(x, y))) *
                       (0.85 + 0.3 * (streak - 0.5));
            const double loose = SmoothStep(0.05, 0.35, halo.At(x, y)) * (1 - body.At(x, y));
            s = std::max(s, 0.75 * loose * SmoothStep(0.74, 0.8, specks.At(x, y)));
            shape.At(x, y) = Clamp01(s);
            texture.At(x, y) = 0.55 * (streak - 0.5) + 0.15 * (specks.At(x, y) - 0.5);
        }
    }

    // The paper grain: its deepest valleys (half the cover) stay open under
    // any pressure, shallower ones (up to 1.4 times the cover) only where
    // the stick presses lightly.
    const FractalNoise grain(S, S, r.grainSize, 2, 0.5, random);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) paper.At(x, y) = grain.At(x, y);
    const double deep = Quantile(paper, 0.5 * r.grainCover), shallow = Quantile(paper, 1.4 * r.grainCover);
    Field hole(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) hole.At(x, y) = SmoothStep(shallow, deep, paper.At(x, y));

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
