#include "tools/brushes/pen_brush.h"

#include <algorithm>
#include <cmath>

namespace canvora::tools {

BrushPlanes MakePenBrush(const PenRecipe& r) {
    Random random(r.seed);
    const int W = r.width, H = r.height;
    const auto path = SampleCurve(r.curve, W, H);
    // Pressure rises from the touch, holds, and eases off at the lift.
    const auto pressure = [&r](double t) {
        const double in = SmoothStep(0, 0.25, t), out = SmoothStep(1, 0.7, t);
        return r.startPressure + (1 - r.startPressure) * in - (1 - r.endPressure) * (1 - out);
    };
    const Field nibCover = DragNib(W, H, path, r.nib, pressure);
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

    // Ink structure: pooled along the edge and at the lift, thin grain inside,
    // and toward a dry end broken streaks along the stroke.
    const double nibReach = r.nib.chisel ? r.nib.halfLength : r.nib.radius;
    const Field inner = Blur(shape, std::max(1, static_cast<int>(std::lround(nibReach / 4))));
    const FractalNoise grain(W, H, 3, 2, 0.6, random);
    const FractalNoise streaks(W, H, 2.5, 2, 0.5, random);
    const Point lift = path.back().at;
    const double reach = nibReach * r.endPressure + 2;
    Field texture(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const double rim = std::max(0.0, shape.At(x, y) - inner.At(x, y));
            const double pool = std::exp(-std::hypot(x - lift.x, y - lift.y) / reach);
            double t = -1.3 * rim - 0.35 * pool + 0.3 * (grain.At(x, y) - 0.5);
            if (r.dryNib > 0 && shape.At(x, y) > 0) {
                const PathHit hit = NearestOnPath(path, {double(x), double(y)});
                const double dry = SmoothStep(1 - r.dryNib, 1, path[hit.index].t);
                // Streaks run along the stroke: sample the grain in the path's own frame.
                const double along = path[hit.index].s / 6, across = hit.distance * 1.2;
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
