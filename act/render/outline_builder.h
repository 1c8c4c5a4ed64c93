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

// A point as the outline takes it: truncated toward zero and held to the
// limit (not-a-number gives 0).
OutlinePoint ToOutlinePoint(double x, double y, double width);

// What an editor follows of a walk besides its edges (drawing the outline and
// its point markers).
class OutlineWatcher {
public:
    virtual ~OutlineWatcher() = default;
    // The walk reaches stored point `current`; `previous` is the point before
    // it as the walk reads it. Called before anything is added for `current`.
    virtual void Reach(const PathPoint& previous, const PathPoint& current) = 0;
    // The outline took `point` (a repeat of the newest is never taken);
    // `from` is the point taken before it in this subpath, null for its first.
    virtual void Take(const OutlinePoint* from, const OutlinePoint& point) = 0;
};

class OutlineBuilder {
public:
    explicit OutlineBuilder(EdgeList& edges) : edges_(edges) {}

    // Tells the watcher (null: none) about every walk and point from now on.
    void Watch(OutlineWatcher* watcher) { watcher_ = watcher; }

    // Walks one subpath of n points into the edge list; at(i) gives point i
    // for any i: an open subpath repeats its ends as plain points (type 0), a
    // closed one wraps around.
    template <class PointAt>
    void WalkSubpath(int n, bool closed, PointAt at);
    // The same over points held in a list.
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
    OutlineWatcher* watcher_ = nullptr;
    int count_ = 0;
    // The first two points accepted and the last three (newest first).
    OutlinePoint first_, second_;
    OutlinePoint newest_, previous_, before_;
};

// The midpoint of two points, widths averaged too.
PathPoint Midpoint(const PathPoint& a, const PathPoint& b);

template <class PointAt>
void OutlineBuilder::WalkSubpath(int n, bool closed, PointAt at) {
    Begin();
    if (n <= 0) return;
    auto add = [&](const PathPoint& p) { AddPathPoint(p.x, p.y, p.width); };
    // A window of five points around the current one.
    PathPoint w[5] = {at(-2), at(-1), at(0), at(1), at(2)};
    if (!closed || w[2].type != PathPoint::kControl) add(w[2]);
    for (int o = 0; o < n; ++o) {
        if (watcher_) watcher_->Reach(w[1], w[2]);
        if (w[1].type == PathPoint::kControl && w[2].type != PathPoint::kControl) add(w[2]);
        if (w[2].type == PathPoint::kCorner) add(w[3].type == PathPoint::kControl ? Midpoint(w[2], w[3]) : w[3]);
        if (w[2].type == PathPoint::kControl) SubdivideCurve(w[1], w[2], w[3]);
        for (int k = 0; k < 4; ++k) w[k] = w[k + 1];
        w[4] = at(o + 3);
    }
    if (w[2].type == PathPoint::kControl) {
        add(Midpoint(w[1], w[2]));
        if (!closed) add(w[2]);
    } else {
        add(w[2]);
    }
    End(closed);
}

}  // namespace canvora::act
