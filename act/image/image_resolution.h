// The resolution setter of act's image build: the image library's SetDpi,
// returning the pixels-per-metre value it wrote.
#pragma once

#include "imaging/image.h"

namespace canvora::act {

// Sets the dpi field and both pixels-per-metre fields of the header (rounded,
// as the image library stores them, so the dpi reads back unchanged); returns
// the stored value, or 0 for an image without pixels (only the field is set).
int SetResolution(Image& image, int dpi);

}  // namespace canvora::act
