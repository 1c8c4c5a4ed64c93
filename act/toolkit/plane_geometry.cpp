/*
 * Answers point, segment and line questions with dot and cross products of coordinate differences.
 * Each function stands alone and keeps no state, except that IntersectLines passes its work to
 * IntersectLinesParams. Degenerate input is caught before the division it would spoil.
 */
#include "act/toolkit/plane_geometry.h"

#include <algorithm>
#include <cmath>

namespace canvora::act {

double PointSegmentDistance(double px, double py, double x1, double y1, double x2, double y2) {
    const double ex = x2 - x1, ey = y2 - y1;
    const double length2 = ex * ex + ey * ey;
    // t is the foot point's place along the segment; limiting it to 0..1 makes a point beyond an
    // end measure to that end.
    const double t = length2 > 0.0 ? std::clamp(((px - x1) * ex + (py - y1) * ey) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (x1 + t * ex), py - (y1 + t * ey));
}

std::int64_t PointLineDistance(int px, int py, int x1, int y1, int x2, int y2) {
    // The quotient ((dx f^2 - dy e f)^2 + (dy e^2 - dx e f)^2) / (e^2 + f^2)^2
    // is cross^2 / length^2; in 128 bits where it fits, so no product of
    // coordinates overflows.
    const __int128 e = std::int64_t{x2} - x1, f = std::int64_t{y2} - y1;
    const __int128 dx = std::int64_t{px} - x1, dy = std::int64_t{py} - y1;
    const __int128 length2 = e * e + f * f;
    if (length2 <= 0) return -1;
    const __int128 cross = dx * f - dy * e;
    const unsigned __int128 size = static_cast<unsigned __int128>(cross < 0 ? -cross : cross);
    // The distance is |cross| / length, but the floating-point root may round across a whole
    // number, so this is only a first guess.
    const long double estimate = std::floor(static_cast<long double>(size) / std::sqrt(static_cast<long double>(length2)));
    auto r = static_cast<std::int64_t>(estimate);
    // Below 2^62 the square of cross fits in 128 bits. For the line (0, 0)-(1, 1) and P = (3, 0),
    // cross is 3 and length2 is 2; r = 2 holds because 4 * 2 <= 9 < 9 * 2.
    if (size < (static_cast<unsigned __int128>(1) << 62)) {
        // Settle r exactly: r^2 length^2 <= cross^2 < (r + 1)^2 length^2.
        const unsigned __int128 c2 = size * size, l2 = static_cast<unsigned __int128>(length2);
        auto fits = [&](std::int64_t v) { return static_cast<unsigned __int128>(v) * v * l2 <= c2; };
        while (r > 0 && !fits(r)) --r;
        while (fits(r + 1)) ++r;
    }
    return r;
}

int IntersectLinesParams(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                         double& outX, double& outY, double& t, double& u) {
    // Zero for parallel lines and also when either pair of points coincides.
    const double d = (y2 - y1) * (x4 - x3) - (x2 - x1) * (y4 - y3);
    if (d == 0.0) return 0;
    // Neither parameter is limited, so the lines may meet outside the given points. (0, 0)-(4, 0)
    // and (1, -1)-(1, 1) give d = -8, t = 0.25, u = 0.5 and the point (1, 0).
    t = ((x4 - x3) * (y3 - y1) - (y4 - y3) * (x3 - x1)) / d;
    u = ((x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1)) / d;
    outX = x1 + t * (x2 - x1);
    outY = y1 + t * (y2 - y1);
    return 1;
}

int IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double& outX, double& outY) {
    double t = 0.0, u = 0.0;
    return IntersectLinesParams(x1, y1, x2, y2, x3, y3, x4, y4, outX, outY, t, u);
}

double ProjectionParameter(double px, double py, double x1, double y1, double x2, double y2) {
    const double ex = x2 - x1, ey = y2 - y1;
    const double length2 = ex * ex + ey * ey;
    if (length2 == 0.0) return 0.0;
    // Not limited to 0..1, unlike the parameter in PointSegmentDistance.
    return -(ex * (x1 - px) + ey * (y1 - py)) / length2;
}

double AngleCosine(double ax, double ay, double bx, double by, double cx, double cy) {
    const double ux = ax - bx, uy = ay - by, vx = cx - bx, vy = cy - by;
    const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    if (lengths == 0.0) return -1.0;
    // Rounding can push the quotient just past 1, where acos would give not-a-number.
    return std::clamp((ux * vx + uy * vy) / lengths, -1.0, 1.0);
}

}  // namespace canvora::act
