// Setting an Image's progress report (GetRow reports start + (end - start) *
// (y + 1) / height when it moves to a new row and the value has advanced by
// at least step, or at the first and last rows).
#pragma once

#include "imaging/image.h"

namespace canvora::act {

// Stores the callback; it is called only while the image's enabled flag is 1.
void SetProgress(Image& image, ImageProgress callback);
// Stores the reported range and step and forgets the last reported value.
void SetProgressRange(Image& image, int start, int end, int step);

}  // namespace canvora::act
