// The picture sizes a document accepts (the Preferences' minimum and
// maximum side, MINDOT and MAXDOT) and the selection kept inside its picture.
#pragma once

#include <optional>

#include "imaging/scale/image_rect.h"

namespace canvora::launcher {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// What a picture of width x height goes through to fit the limits: first a
// reduction when a side is above maxDot (the longer side becomes maxDot, the
// other keeps the aspect, at least 1), then, when a side of the result is
// below minDot, an enlargement that makes the shorter side minDot. The
// enlargement stops at maxDot on either side, so a thin strip (10000 x 1)
// comes out at most maxDot wide (10000 x 16) rather than 160000 x 16.
// Products are taken in 64 bits. A side below 1 makes no enlargement.
struct SizeSteps {
    std::optional<PictureSize> reduced;
    std::optional<PictureSize> enlarged;
    bool operator==(const SizeSteps&) const = default;
};
SizeSteps PlanSizeSteps(int width, int height, int minDot, int maxDot);

// The selection (rows top-down, right and bottom exclusive) held inside a
// width x height picture on all four sides; a selection with nothing left
// inside is the whole picture.
ImageRect ClampSelection(const ImageRect& selection, int width, int height);

// Whether selection is the whole width x height picture.
inline bool IsWholePicture(const ImageRect& selection, int width, int height) {
    return selection.left == 0 && selection.top == 0 && selection.right == width && selection.bottom == height;
}

}  // namespace canvora::launcher
