// The image library's pictures as Qt images and back, for what Qt paints
// itself (tiled backgrounds, icons) and what goes through the clipboard.
#pragma once

#include <QImage>

#include "imaging/image.h"
#include "imaging/scale/image_rect.h"

namespace canvora::launcher::ui {

// A copy of a 24-bit (or 8- or 32-bit) picture, rows top-down; a null image
// for a picture that cannot be drawn.
QImage ToQImage(Image& picture);
// The part of the picture inside part (display rows, top-down); null when
// the part is empty or outside the picture.
QImage ToQImage(Image& picture, const ImageRect& part);

// picture becomes a 24-bit copy of image, transparent parts over white.
// False, picture untouched, for a null image or one with a side outside
// 1..kMaxPictureSide (what the clipboard may offer); raises -1 when memory
// runs out.
bool FromQImage(const QImage& image, Image& picture);

}  // namespace canvora::launcher::ui
