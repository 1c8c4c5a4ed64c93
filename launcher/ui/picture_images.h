// The image library's pictures as Qt images, for what Qt paints itself
// (tiled backgrounds, icons).
#pragma once

#include <QImage>

#include "imaging/image.h"

namespace canvora::launcher::ui {

// A copy of a 24-bit (or 8- or 32-bit) picture, rows top-down; a null image
// for a picture that cannot be drawn.
QImage ToQImage(Image& picture);

}  // namespace canvora::launcher::ui
