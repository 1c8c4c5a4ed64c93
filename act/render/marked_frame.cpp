#include "act/render/marked_frame.h"

#include <algorithm>

#include "act/render/edge_list.h"
#include "act/render/shape_outline.h"

namespace canvora::act {

MarkedFrame FrameMarked(std::span<const ActRecord> records, const ViewTransform& view) {
    MarkedFrame frame;
    EdgeList edges;
    for (const ActRecord& record : records) {
        if (!record.IsMarked()) continue;
        ++frame.count;
        if (!record.shape) continue;
        edges.Clear();
        AddShapeOutline(edges, *record.shape, view);
        // Every outline point starts some record of the list.
        for (const EdgeRecord& edge : edges.Records()) {
            frame.left = std::min(frame.left, edge.x0);
            frame.right = std::max(frame.right, edge.x0);
            frame.top = std::min(frame.top, edge.y0);
            frame.bottom = std::max(frame.bottom, edge.y0);
        }
    }
    return frame;
}

}  // namespace canvora::act
