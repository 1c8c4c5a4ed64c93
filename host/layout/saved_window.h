// Where a dialog opens from the rectangle Main.ini keeps for it: a size larger
// than the work area takes the whole area, a size of 0 a share of it, and the
// window never opens off the area (a rectangle stored for a screen that is
// gone comes back onto the one given).
#pragma once

#include "imaging/scale/image_rect.h"

namespace canvora::host {

// A stored position and size, as read (any values).
struct SavedWindow {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The share of the work area a window without a stored size opens at.
struct AreaShare {
    int numerator = 1;
    int denominator = 2;
};

// The painter chooser: the stored size (the whole area when larger, the
// share when 0, at least the minimum), centred in the work area; the stored
// position is not used.
ImageRect PlaceCentredWindow(SavedWindow saved, ImageRect work, int minWidth, int minHeight, AreaShare share);

// The material chooser and the adjust dialog: as above, but a stored size
// keeps its stored position, held so the window lies inside the work area.
ImageRect PlaceStoredWindow(SavedWindow saved, ImageRect work, int minWidth, int minHeight, AreaShare share);

// The main dialog's client rectangle and whether it is still to be fitted to
// the design's aspect (the whole area or half of it, centred).
struct ClientPlacement {
    ImageRect client{};
    bool fit = false;
};
ClientPlacement PlaceMainClient(SavedWindow saved, ImageRect work);

}  // namespace canvora::host
