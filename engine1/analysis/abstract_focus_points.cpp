// The focus points the Form step zooms toward: the user's, or the peaks of
// the thumbnail focus by the skill-1 rule of the engines' shared search.
#include <algorithm>
#include <vector>

#include "engine/analysis/focus_point_search.h"
#include "engine/planes/image_plane.h"
#include "engine1/analysis/abstract_focus.h"
#include "imaging/image.h"
#include "records/focus_spot.h"

namespace canvora::engine1 {

// Reads focus_ as it stands, so without user points the result depends on whether User, Smooth or
// Correct has already run.
int AbstractFocus::SearchFocusPoint(FocusPoints* points, int maxPoints, int grid, int minFocus, int minLevel,
                                    int bottom, const FocusSpot* spots, int spotCount) const {
    if (!points || maxPoints < 1 || grid < 1) return 0;
    if (spots && spotCount > 0) {
        // maxPoints plays no part here; the record's arrays and kMaxFocusSpots set the limit. The
        // centres are copied unscaled, as they are already canvas coordinates.
        points->count = std::min({spotCount, kMaxFocusSpots, FocusPoints::kCapacity});
        for (int j = 0; j < points->count; ++j) {
            points->x[static_cast<std::size_t>(j)] = spots[j].centreX;
            points->y[static_cast<std::size_t>(j)] = spots[j].centreY;
            points->level[static_cast<std::size_t>(j)] = 255;
        }
        return 1;
    }
    // Capped at the arrays' 256 places, which the copy loop below relies on.
    const engine::FocusPointRequest request{std::min(maxPoints, FocusPoints::kCapacity), grid, minFocus, minLevel,
                                            bottom};
    // The canvas size goes along because the peaks are sought on the thumbnail but reported in
    // canvas pixels.
    const std::vector<engine::FocusPoint> found = engine::SearchFocusPoints(
        engine::PlaneOf(focus_.get()), engine::kSkill1FocusPeaks, request, canvasWidth_, canvasHeight_);
    points->count = static_cast<int>(found.size());
    for (std::size_t j = 0; j < found.size(); ++j) {
        points->x[j] = found[j].x;
        points->y[j] = found[j].y;
        points->level[j] = found[j].strength;
    }
    // Finding no peak still returns 1, with count 0.
    return 1;
}

}  // namespace canvora::engine1
