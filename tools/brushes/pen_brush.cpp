#include "tools/brushes/pen_brush.h"

#include <algorithm>
#include <cmath>

namespace canvora::tools {

namespace {

using Path = std::vector<PathSample>;

// The strokes of a hatch: the path itself for one stroke; otherwise copies
// side by side, strokeGap apart across it, each moved a little along and
// across and cut a little at its ends as the hand wanders.
std::vector<Path> HatchPaths(const PenRecipe& r, const Path& path, Random& random) {
    if (r.strokes <= 1) return {path};
    const double length = path.back().s;
    std::vector<Path> out;
    for (int i = 0; i < r.strokes; ++i) {
        const double across =
            (i - (r.strokes - 1) / 2.0) * r.strokeGap + random.Uniform(-0.2, 0.2) * r.strokeGap * r.strokeWander;
        const double along = random.Uniform(-0.08, 0.08) * length * r.strokeWander;
        // However loose the hand, each stroke keeps its middle: a hatch never loses a stroke.
        const double from = std::min(random.Uniform(0, 0.3) * r.strokeWander, 0.45);
        const double to = std::max(1 - random.Uniform(0, 0.3) * r.strokeWander, 0.55);
        Path stroke;
        for (const PathSample& p : path) {
            if (p.t < from || p.t > to) continue;
            PathSample q = p;
            q.at = {p.at.x - p.tangent.y * across + p.tangent.x * along,
                    p.at.y + p.tangent.x * across + p.tangent.y * along};
            q.t = (p.t - from) / (to - from);
            q.s = p.s - from * length;
            stroke.push_back(q);
        }
        if (stroke.size() >= 2) out.push_back(std::move(stroke));
    }
    return out;
}

// The stroke of a hatch nearest to p, and where on it.
struct HatchHit {
    const Path* stroke = nullptr;
    PathHit hit;
};
HatchHit NearestStroke(const std::vector<Path>& strokes, Point p) {
    HatchHit best;
    double bestDistance = 1e300;
    for (const Path& stroke : strokes) {
        const PathHit hit = NearestOnPath(stroke, p);
        const Point at = stroke[hit.index].at;
        const double d = std::hypot(p.x - at.x, p.y - at.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = {&stroke, hit};
        }
    }
    return best;
}

}  // namespace

BrushPlanes MakePenBrush(const PenRecipe& r) {
    Random random(r.seed);
    const int W = r.width, H = r.height;
    const auto strokes = HatchPaths(r, SampleCurve(r.curve, W, H), random);
    // Pressure rises from the touch, holds, and eases off at the lift.
    const auto pressure = [&r](double t) {
        const double in = SmoothStep(0, 0.25, t), out = SmoothStep(1, 0.7, t);
        return r.startPressure + (1 - r.startPressure) * in - (1 - r.endPressure) * (1 - out);
    };
    Field nibCover(W, H);
    for (const Path& stroke : strokes) {
        const Field cover = DragNib(W, H, stroke, r.nib, pressure);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) nibCover.At(x, y) = std::max(nibCover.At(x, y), cover.At(x, y));
    }
    const FractalNoise fibres(W, H, r.fibre * 2, 3, 0.7, random);
    const int soften = std::max(1, static_cast<int>(std::lround(r.fibre * 0.8)));
    Field shape = RoughenEdge(nibCover, soften, r.ragged, fibres);

    BrushPlanes planes;
    planes.width = W;
    planes.height = H;
    if (!r.textured) {
        planes.shape = shape.Bytes(0, 255);
        return planes;
    }

    // Ink structure: pooled along the edge and at each lift, thin grain
    // inside, and toward a dry end broken streaks along the stroke.
    const double nibReach = r.nib.chisel ? r.nib.halfLength : r.nib.radius;
    const Field inner = Blur(shape, std::max(1, static_cast<int>(std::lround(nibReach / 4))));
    const FractalNoise grain(W, H, 3, 2, 0.6, random);
    const FractalNoise streaks(W, H, 2.5, 2, 0.5, random);
    const double reach = nibReach * r.endPressure + 2;
    Field texture(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const double rim = std::max(0.0, shape.At(x, y) - inner.At(x, y));
            double pool = 0;
            for (const Path& stroke : strokes) {
                const Point lift = stroke.back().at;
                pool = std::max(pool, std::exp(-std::hypot(x - lift.x, y - lift.y) / reach));
            }
            double t = -1.3 * rim - 0.35 * pool + 0.3 * (grain.At(x, y) - 0.5);
            if (r.dryNib > 0 && shape.At(x, y) > 0) {
                const HatchHit near = NearestStroke(strokes, {double(x), double(y)});
                const PathSample& on = (*near.stroke)[near.hit.index];
                const double dry = SmoothStep(1 - r.dryNib, 1, on.t);
                // Streaks run along the stroke: sample the grain in the path's own frame.
                const double along = on.s / 6, across = near.hit.distance * 1.2;
                const double broken = SmoothStep(0.55, 0.35, streaks.At(along, across));
                shape.At(x, y) *= 1 - 0.85 * dry * broken;
                t += 0.35 * dry * broken;
            }
            texture.At(x, y) = t;
        }
    }
    // The ink's structure moves its colour both ways: centred on the painted part.
    double sum = 0, count = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (shape.At(x, y) <= 0.5) continue;
            sum += texture.At(x, y);
            count += 1;
        }
    }
    const double mean = count > 0 ? sum / count : 0;
    planes.shape = shape.Bytes(0, 255);
    planes.texture = texture.Bytes(128 - 110 * mean, 110);
    return planes;
}

}  // namespace canvora::tools
