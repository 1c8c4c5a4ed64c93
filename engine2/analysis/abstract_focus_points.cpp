// The automatic focus points: the peaks of the focus map by the skill-2 rule
// of the engines' shared search, in analysis pixels.
#include <algorithm>
#include <vector>

#include "engine/analysis/focus_point_search.h"
#include "engine/planes/image_plane.h"
#include "engine2/analysis/abstract.h"

namespace canvora::engine2 {

int Abstract::SearchFocusPoint(int count, int grid, int minFocus, int minStrength, int bottom) {
    context_->SetTag("SearchFocusPoint / Abstract");
    if (count < 1 || grid < 1) return 0;
    // The points stay in analysis pixels (the output is the map's own size),
    // so no offset measured in source pixels belongs to them.
    const engine::FocusPointRequest request{std::min(count, kMaxFocusPoints), grid, minFocus, minStrength, bottom};
    const std::vector<engine::FocusPoint> found =
        engine::SearchFocusPoints(engine::PlaneOf(focusMap_.get()), engine::kSkill2FocusPeaks, request, width_, height_);
    const int n = static_cast<int>(found.size());
    for (int i = 0; i < n; ++i) {
        context_->focusX[i] = found[static_cast<std::size_t>(i)].x;
        context_->focusY[i] = found[static_cast<std::size_t>(i)].y;
        context_->focusStrength[i] = found[static_cast<std::size_t>(i)].strength;
    }
    context_->focusCount = n;
    return 1;
}

}  // namespace canvora::engine2
