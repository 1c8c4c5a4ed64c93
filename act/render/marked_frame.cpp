/*
 * Counts the marked records and grows one box over their outlines: FrameMarked runs
 * AddShapeOutline on each marked shape, and the watcher, which holds a reference to the frame
 * being built, widens it with every point the walk hands to Take.
 */
#include "act/render/marked_frame.h"

#include <algorithm>

#include "act/render/edge_list.h"
#include "act/render/shape_outline.h"

namespace canvora::act {

namespace {

// Widens the frame by every point the outline takes, a subpath's lone point
// included (it adds no edge).
class FrameWatcher : public OutlineWatcher {
public:
    explicit FrameWatcher(MarkedFrame& frame) : frame_(frame) {}
    void Reach(const PathPoint&, const PathPoint&) override {}
    void Take(const OutlinePoint*, const OutlinePoint& point) override {
        frame_.left = std::min(frame_.left, point.x);
        frame_.right = std::max(frame_.right, point.x);
        frame_.top = std::min(frame_.top, point.y);
        frame_.bottom = std::max(frame_.bottom, point.y);
    }

private:
    MarkedFrame& frame_;
};

}  // namespace

MarkedFrame FrameMarked(std::span<const ActRecord> records, const ViewTransform& view) {
    MarkedFrame frame;
    FrameWatcher watcher(frame);
    EdgeList edges;
    for (const ActRecord& record : records) {
        if (!record.IsMarked()) continue;
        ++frame.count;
        if (!record.shape) continue;
        // Only the watcher's view of the walk matters here, so the edges are dropped before each
        // shape instead of piling up.
        edges.Clear();
        AddShapeOutline(edges, *record.shape, view, &watcher);
    }
    return frame;
}

}  // namespace canvora::act
