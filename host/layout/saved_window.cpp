/*
 * Computes opening rectangles from a stored size and a work area. The placements share one order
 * of tests: too large first, then unsized, and only a usable size reaches the code that keeps or
 * centres it.
 */
#include "host/layout/saved_window.h"

#include <algorithm>

namespace canvora::host {

namespace {

ImageRect Centred(ImageRect work, int width, int height) {
    const int x = work.left + (work.Width() - width) / 2;
    const int y = work.top + (work.Height() - height) / 2;
    return {x, y, x + width, y + height};
}

int Share(int side, AreaShare share) {
    // The product is widened before dividing so it cannot overflow; a denominator of 0 or less
    // yields the whole side.
    return share.denominator > 0 ? static_cast<int>(static_cast<long long>(side) * share.numerator /
                                                    share.denominator)
                                 : side;
}

bool LargerThan(SavedWindow saved, ImageRect work) {
    // One side too long is enough: 2000 x 0 on a 1280 x 900 area takes the whole area, as this is
    // asked before Unsized.
    return saved.width > work.Width() || saved.height > work.Height();
}

bool Unsized(SavedWindow saved) { return saved.width <= 0 || saved.height <= 0; }

// The share of the area, at least the minimum, never beyond the area.
void ShareSize(ImageRect work, int minWidth, int minHeight, AreaShare share, int& width, int& height) {
    // The area is applied last and so beats the minimum: 600 wide with a minimum of 800 gives 600.
    width = std::min(work.Width(), std::max(Share(work.Width(), share), minWidth));
    height = std::min(work.Height(), std::max(Share(work.Height(), share), minHeight));
}

}  // namespace

ImageRect PlaceCentredWindow(SavedWindow saved, ImageRect work, int minWidth, int minHeight, AreaShare share) {
    if (LargerThan(saved, work)) return work;
    int width = saved.width;
    int height = saved.height;
    if (Unsized(saved)) ShareSize(work, minWidth, minHeight, share, width, height);
    return Centred(work, width, height);
}

ImageRect PlaceStoredWindow(SavedWindow saved, ImageRect work, int minWidth, int minHeight, AreaShare share) {
    if (LargerThan(saved, work)) return work;
    if (Unsized(saved)) {
        int width = 0;
        int height = 0;
        ShareSize(work, minWidth, minHeight, share, width, height);
        return Centred(work, width, height);
    }
    // The LargerThan test above keeps the upper bound from falling below the lower, which clamp
    // requires. On an area from 0 to 1280, a 500 wide window stored at 2000 comes back to 780.
    const int x = std::clamp(saved.x, work.left, work.right - saved.width);
    const int y = std::clamp(saved.y, work.top, work.bottom - saved.height);
    return {x, y, x + saved.width, y + saved.height};
}

ClientPlacement PlaceMainClient(SavedWindow saved, ImageRect work) {
    if (LargerThan(saved, work)) return {work, true};
    // No minimum applies here; the half size is provisional, hence the true flag.
    if (Unsized(saved)) return {Centred(work, work.Width() / 2, work.Height() / 2), true};
    const int x = std::clamp(saved.x, work.left, work.right - saved.width);
    const int y = std::clamp(saved.y, work.top, work.bottom - saved.height);
    return {{x, y, x + saved.width, y + saved.height}, false};
}

}  // namespace canvora::host
