// The edge list of one shape: each stretch of the outline between two
// successive points is a band whose half-width runs linearly from one point's
// width to the next, with a round end at each point. A record holds the
// stretch's start circle and the two outer tangent lines of its end circles;
// the record after it in the list gives the end circle. Coordinates are
// subsample units (rows top-down) in full-width integers, and the list grows
// with the shape.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace canvora::act {

// A point of the outline after truncation: position and half-width.
struct OutlinePoint {
    int x = 0, y = 0, w = 0;
};

struct EdgeRecord {
    int top, bottom;  // rows the band can touch; top > bottom: switched off
    int x0, y0;       // the start point
    int w0;           // its half-width, negative when it is a vertical extreme
    int sideAStartX, sideAStartY, sideBStartX, sideBStartY;
    int sideAEndX, sideAEndY, sideBEndX, sideBEndY;

    bool SwitchedOff() const { return top > bottom; }
};

// What everything added covers; empty is top = left = INT_MAX-like sentinels.
struct EdgeBounds {
    int top = 0x7FFFFFFF, bottom = -0x7FFFFFFF - 1;
    int left = 0x7FFFFFFF, right = -0x7FFFFFFF - 1;
    bool Empty() const { return top > bottom; }
};

class EdgeList {
public:
    // More records than any picture draws: a hostile shape is cut here rather
    // than exhausting memory (the records that fitted are drawn).
    static constexpr std::size_t kMaxRecords = std::size_t{1} << 22;

    // Clears the records; the width limit stays.
    void Clear();
    // Half-widths above this count as this (the diagonal of the picture's
    // extent on the rendering in subsamples: wider bands would only make
    // their relative distances vanish and cost more to measure).
    void LimitWidth(int limit) { widthLimit_ = std::max(limit, 1); }
    // The band from start to end; pred's y only decides whether start is a
    // vertical extreme. Widths of 0 or less count as 1, above the limit as the limit. 1 when added or when
    // there was nothing to add (start equals end); 0 when refused because the
    // list is full.
    int AddLineEdge(const OutlinePoint& pred, const OutlinePoint& start, const OutlinePoint& end);
    // Ends the chain of one subpath. For a closed one, its first record takes
    // the start of its last (the first stretch added again once its true
    // predecessor was known). Either way the chain's last record only serves
    // as the end circle of the record before it: it is switched off, so no
    // band joins this chain to the next.
    void CloseEdgeChain(bool closed);

    std::span<const EdgeRecord> Records() const { return records_; }
    const EdgeBounds& Bounds() const { return bounds_; }
    std::size_t Refused() const { return refused_; }

private:
    std::vector<EdgeRecord> records_;
    std::size_t chainStart_ = 0;
    EdgeBounds bounds_;
    std::size_t refused_ = 0;
    int widthLimit_ = 0x7FFFFFFF;
};

}  // namespace canvora::act
