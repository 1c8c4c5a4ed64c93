/*
 * Turns a cubic curve into evenly spaced samples, then paints a nib's coverage along them or finds
 * the sample closest to a point. SampleCurve scales box fractions to pixels and hands over to
 * SampleCurvePixels. DragNib and NearestOnPath both take the resulting list, one using its
 * positions and t, the other its positions and tangents.
 */
#include "tools/brushes/brush_path.h"

#include <algorithm>
#include <cmath>

namespace canvora::tools {

namespace {

Point CurveAt(Point a, Point b, Point c, Point d, double t) {
    const double u = 1 - t;
    const double wa = u * u * u, wb = 3 * u * u * t, wc = 3 * u * t * t, wd = t * t * t;
    return {wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y};
}

}  // namespace

std::vector<PathSample> SampleCurve(const Curve& curve, int width, int height, double step) {
    // Fraction 1 falls on the last pixel: in a box 101 wide, 0.5 becomes 50 and 1 becomes 100.
    auto inBox = [width, height](Point p) { return Point{p.x * (width - 1), p.y * (height - 1)}; };
    return SampleCurvePixels({inBox(curve.from), inBox(curve.control1), inBox(curve.control2), inBox(curve.to)}, step);
}

std::vector<PathSample> SampleCurvePixels(const Curve& curve, double step) {
    const Point a = curve.from, b = curve.control1, c = curve.control2, d = curve.to;
    // Fine parameter steps first, then samples at even arc lengths.
    constexpr int kFine = 4000;
    std::vector<Point> fine(kFine + 1);
    std::vector<double> length(kFine + 1, 0);
    for (int i = 0; i <= kFine; ++i) {
        fine[i] = CurveAt(a, b, c, d, double(i) / kFine);
        if (i > 0) length[i] = length[i - 1] + std::hypot(fine[i].x - fine[i - 1].x, fine[i].y - fine[i - 1].y);
    }
    const double total = length[kFine];
    // Two samples at least, so count - 1 never divides by zero. The spacing is stretched to end
    // exactly on the curve's end: length 10.2 at step 0.5 gives 21 samples 0.51 apart.
    const int count = std::max(2, static_cast<int>(total / step) + 1);
    std::vector<PathSample> out;
    int j = 0;
    for (int k = 0; k < count; ++k) {
        // s only grows with k, so j moves on from the previous sample; it stops at kFine - 1 to
        // keep j + 1 in range.
        const double s = total * k / (count - 1);
        while (j < kFine - 1 && length[j + 1] < s) ++j;
        const double span = length[j + 1] - length[j];
        const double f = span > 0 ? (s - length[j]) / span : 0;
        PathSample sample;
        sample.at = {fine[j].x + (fine[j + 1].x - fine[j].x) * f, fine[j].y + (fine[j + 1].y - fine[j].y) * f};
        const double dx = fine[j + 1].x - fine[j].x, dy = fine[j + 1].y - fine[j].y;
        // Where two fine points coincide, this floor gives a zero tangent instead of dividing zero
        // by zero.
        const double norm = std::max(std::hypot(dx, dy), 1e-12);
        sample.tangent = {dx / norm, dy / norm};
        sample.t = double(k) / (count - 1);
        sample.s = s;
        out.push_back(sample);
    }
    return out;
}

Field DragNib(int width, int height, const std::vector<PathSample>& path, const Nib& nib,
              const std::function<double(double)>& pressure) {
    Field out(width, height);
    const double cosA = std::cos(nib.angle), sinA = std::sin(nib.angle);
    for (const PathSample& sample : path) {
        const double scale = pressure(sample.t);
        if (scale <= 0) continue;
        // The two halves added reach at least as far as the chisel's corner at any angle; the
        // extra pixel leaves room for the soft rim.
        const double reach = (nib.chisel ? nib.halfLength + nib.halfThickness : nib.radius) * scale + 1;
        const int x0 = std::max(0, static_cast<int>(std::floor(sample.at.x - reach)));
        const int x1 = std::min(width - 1, static_cast<int>(std::ceil(sample.at.x + reach)));
        const int y0 = std::max(0, static_cast<int>(std::floor(sample.at.y - reach)));
        const int y1 = std::min(height - 1, static_cast<int>(std::ceil(sample.at.y + reach)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double dx = x - sample.at.x, dy = y - sample.at.y;
                double inside;
                if (nib.chisel) {
                    const double along = dx * cosA + dy * sinA, across = -dx * sinA + dy * cosA;
                    // Distance to the nearest side, negative outside. The half thickness stays at
                    // 0.5 or more, so light pressure cannot fade a thin chisel away.
                    inside = std::min(nib.halfLength * scale - std::abs(along),
                                      std::max(nib.halfThickness * scale, 0.5) - std::abs(across));
                } else {
                    inside = nib.radius * scale - std::hypot(dx, dy);
                }
                double& v = out.At(x, y);
                // A pixel centred on the outline gets 0.5, one 0.25 inside gets 0.75. Taking the
                // maximum keeps overlapping samples from adding up.
                v = std::max(v, Clamp01(inside + 0.5));
            }
        }
    }
    return out;
}

// The path must hold at least one sample, since the one at hit.index is read even if the loop
// finds none. On a tie the earlier sample wins.
PathHit NearestOnPath(const std::vector<PathSample>& path, Point p) {
    PathHit hit;
    double best = 1e300;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const double dx = p.x - path[i].at.x, dy = p.y - path[i].at.y;
        const double d2 = dx * dx + dy * dy;
        if (d2 < best) {
            best = d2;
            hit.index = i;
        }
    }
    const PathSample& s = path[hit.index];
    const double dx = p.x - s.at.x, dy = p.y - s.at.y;
    // The cross product with the tangent gives the sideways offset: tangent (1, 0) and offset (2,
    // 3) give 3.
    hit.distance = s.tangent.x * dy - s.tangent.y * dx;
    return hit;
}

}  // namespace canvora::tools
