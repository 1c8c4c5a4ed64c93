#include "act/render/outline_builder.h"

#include <algorithm>
#include <cmath>

#include "act/render/curve_weights.h"

namespace canvora::act {

namespace {

// Truncation toward zero, held to the outline's range (not-a-number gives 0).
int Truncate(double v) {
    if (!(v == v)) return 0;
    const double limit = kOutlineCoordinateLimit;
    return static_cast<int>(std::clamp(v, -limit, limit));
}

}  // namespace

OutlinePoint ToOutlinePoint(double x, double y, double width) { return {Truncate(x), Truncate(y), Truncate(width)}; }

PathPoint Midpoint(const PathPoint& a, const PathPoint& b) {
    return {0, (a.x + b.x) / 2, (a.y + b.y) / 2, (a.width + b.width) / 2};
}

void OutlineBuilder::Begin() {
    // Every entry is reset, so no point of an earlier subpath is ever used.
    count_ = 0;
    first_ = second_ = newest_ = previous_ = before_ = OutlinePoint{};
}

void OutlineBuilder::AddPathPoint(double x, double y, double width) {
    const OutlinePoint point = ToOutlinePoint(x, y, width);
    if (count_ > 0 && point.x == newest_.x && point.y == newest_.y) return;
    if (watcher_) watcher_->Take(count_ > 0 ? &newest_ : nullptr, point);
    if (count_ > 0) {
        // The second point has no true predecessor yet: the start stands in
        // (a closed chain corrects its first record when it is closed).
        edges_.AddLineEdge(count_ > 1 ? previous_ : newest_, newest_, point);
    }
    if (count_ == 0) first_ = point;
    if (count_ == 1) second_ = point;
    before_ = previous_;
    previous_ = newest_;
    newest_ = point;
    ++count_;
}

void OutlineBuilder::End(bool closed) {
    // A single point draws nothing; the closing steps need two.
    if (count_ >= 2) {
        const OutlinePoint& pred = count_ > 2 ? before_ : previous_;
        edges_.AddLineEdge(pred, previous_, newest_);
        edges_.AddLineEdge(previous_, newest_, first_);
        // A closed walk of corners ends on its first point again; the first
        // stretch's true predecessor is then the point before it.
        const bool backAtFirst = newest_.x == first_.x && newest_.y == first_.y;
        if (closed) edges_.AddLineEdge(backAtFirst ? previous_ : newest_, first_, second_);
        edges_.CloseEdgeChain(closed);
    }
    count_ = 0;
}

void OutlineBuilder::SubdivideCurve(const PathPoint& p0, const PathPoint& p1, const PathPoint& p2) {
    const PathPoint m0 = Midpoint(p0, p1), m1 = Midpoint(p1, p2);
    const double distance = std::hypot(m1.x - m0.x, m1.y - m0.y);
    const int steps = distance >= kCurveSteps ? kCurveSteps : std::max(1, static_cast<int>(distance));
    double lastX = 0, lastY = 0;
    for (int i = 0; i < steps; ++i) {
        const CurveWeight& b = CurveWeightAt(i * kCurveSteps / steps);
        const double x = b.b0 * p0.x + b.b1 * p1.x + b.b2 * p2.x;
        const double y = b.b0 * p0.y + b.b1 * p1.y + b.b2 * p2.y;
        const double w = b.b0 * p0.width + b.b1 * p1.width + b.b2 * p2.width;
        if (i > 0 && (x - lastX) * (x - lastX) + (y - lastY) * (y - lastY) <= 1) continue;
        AddPathPoint(x, y, w);
        lastX = x;
        lastY = y;
    }
}

void OutlineBuilder::AddSubpath(std::span<const PathPoint> points, bool closed) {
    const int n = static_cast<int>(points.size());
    WalkSubpath(n, closed, [&](int i) -> PathPoint {
        if (closed) return points[((i % n) + n) % n];
        if (i < 0) return {0, points[0].x, points[0].y, points[0].width};
        if (i >= n) return {0, points[n - 1].x, points[n - 1].y, points[n - 1].width};
        return points[i];
    });
}

}  // namespace canvora::act
