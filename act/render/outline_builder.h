// Turns the points of a shape's subpaths into edge records. Corner points
// (type 1) are passed through; runs of control points (type 3) become a
// smooth curve through the midpoints of successive control points, joined to
// neighbouring corners by straight pieces. Points arrive already mapped to
// subsample units (x, y, and the half-width).
#pragma once

#include <span>

#include "act/render/edge_list.h"

namespace canvora::act {

struct PathPoint {
    static constexpr int kCorner = 1;   // the outline passes through it
    static constexpr int kControl = 3;  // control point of a smooth curve

    int type = 0;
    double x = 0, y = 0, width = 0;
};

// Positions and widths are held to this many subsample units either way, so
// a hostile transform cannot overflow the integer arithmetic downstream.
inline constexpr int kOutlineCoordinateLimit = 1 << 22;

class OutlineBuilder {
public:
    explicit OutlineBuilder(EdgeList& edges) : edges_(edges) {}

    // Walks one subpath into the edge list. An open subpath's ends repeat as
    // plain points; a closed one wraps around.
    void AddSubpath(std::span<const PathPoint> points, bool closed);

    // The three steps of a subpath, for callers that feed points themselves:
    // Begin, AddPathPoint per outline point, End.
    void Begin();
    void AddPathPoint(double x, double y, double width);
    void End(bool closed);

    // The smooth piece between the midpoints of (p0, p1) and (p1, p2); the
    // end midpoint itself is left to the next piece.
    void SubdivideCurve(const PathPoint& p0, const PathPoint& p1, const PathPoint& p2);

private:
    EdgeList& edges_;
    int count_ = 0;
    // The first two points accepted and the last three (newest first).
    OutlinePoint first_, second_;
    OutlinePoint newest_, previous_, before_;
};

}  // namespace canvora::act
