// Plane geometry of act's tools: distances of points to segments and lines,
// line intersections, projections and the angle at a corner.
#pragma once

#include <cstdint>

namespace canvora::act {

// Distance from P to the segment (x1, y1)-(x2, y2); a segment of no length
// gives the distance to its first point.
double PointSegmentDistance(double px, double py, double x1, double y1, double x2, double y2);

// Distance from P to the line through the two points, truncated: floor of
// the root of the integer quotient cross^2 / length^2; -1 when the points
// coincide. Exact for coordinates up to 2^30 apart (nearest for larger).
std::int64_t PointLineDistance(int px, int py, int x1, int y1, int x2, int y2);

// The point where the line through (x1, y1), (x2, y2) meets the line through
// (x3, y3), (x4, y4): 1 with the point, 0 for parallel lines (out untouched).
int IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double& outX, double& outY);
// The same, also with the parameters along both lines (0 at the first point,
// 1 at the second).
int IntersectLinesParams(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                         double& outX, double& outY, double& t, double& u);

// Parameter of P's foot point on the line (0 at the first point, 1 at the
// second); 0 for a line of no length.
double ProjectionParameter(double px, double py, double x1, double y1, double x2, double y2);

// Cosine of the angle ABC at B, -1..1; -1 when A or C lies on B.
double AngleCosine(double ax, double ay, double bx, double by, double cx, double cy);

}  // namespace canvora::act
