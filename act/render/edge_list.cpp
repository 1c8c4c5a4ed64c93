#include "act/render/edge_list.h"

#include <algorithm>
#include <cmath>

namespace canvora::act {

void EdgeList::Clear() {
    records_.clear();
    chainStart_ = 0;
    bounds_ = EdgeBounds{};
    refused_ = 0;
}

namespace {

struct SidePoints {
    int startX, startY, endX, endY;
};

// The outer tangent of the circles (x0, y0, w0) and (x1, y1, w1) on one side
// (c = +w0 or -w0, m = w1 - w0 or w0 - w1): the feet of the perpendiculars
// from both centres, truncated toward zero. One circle inside the other
// gives the centres themselves.
SidePoints TangentSide(const OutlinePoint& s, const OutlinePoint& e, double c, double m) {
    const double dx = double(e.x) - s.x, dy = double(e.y) - s.y;
    const double length = dx * dx + dy * dy;
    if (length - m * m <= 0) return {s.x, s.y, e.x, e.y};
    const double root = std::sqrt(length - m * m);
    const double nx = (-dx * m - root * dy) / length;
    const double ny = (root * dx - dy * m) / length;
    // The start circle touches the line at distance c along n; the end circle
    // at -(m + c) along n, from n . (p1 - p0) = -m.
    const double endOffset = m + c;
    return {static_cast<int>(s.x + c * nx), static_cast<int>(s.y + c * ny), static_cast<int>(e.x + endOffset * nx),
            static_cast<int>(e.y + endOffset * ny)};
}

}  // namespace

int EdgeList::AddLineEdge(const OutlinePoint& pred, const OutlinePoint& start, const OutlinePoint& end) {
    if (start.x == end.x && start.y == end.y) return 1;
    const int w0 = std::clamp(start.w, 1, widthLimit_);
    const int w1 = std::clamp(end.w, 1, widthLimit_);
    const OutlinePoint s{start.x, start.y, w0}, e{end.x, end.y, w1};
    const SidePoints a = TangentSide(s, e, w0, double(w1) - w0);
    const SidePoints b = TangentSide(s, e, -w0, double(w0) - w1);

    if (records_.size() >= kMaxRecords) {
        ++refused_;
        return 0;
    }
    bounds_.left = std::min(bounds_.left, s.x - w0);
    bounds_.right = std::max(bounds_.right, s.x + w0);
    bounds_.top = std::min(bounds_.top, s.y - w0);
    bounds_.bottom = std::max(bounds_.bottom, s.y + w0);

    const bool extreme = (s.y > pred.y && s.y > e.y) || (s.y < pred.y && s.y < e.y);
    records_.push_back({std::min(s.y - w0, e.y - w1), std::max(s.y + w0, e.y + w1), s.x, s.y, extreme ? -w0 : w0,
                        a.startX, a.startY, b.startX, b.startY, a.endX, a.endY, b.endX, b.endY});
    return 1;
}

void EdgeList::CloseEdgeChain(bool closed) {
    if (records_.size() <= chainStart_) return;
    EdgeRecord& last = records_.back();
    if (closed) {
        EdgeRecord& first = records_[chainStart_];
        first.x0 = last.x0;
        first.y0 = last.y0;
        first.w0 = last.w0;
    }
    last.top = 1;
    last.bottom = 0;
    chainStart_ = records_.size();
}

}  // namespace canvora::act
