// The text of the text bar stamped onto a picture: a font from the TEXT
// settings, the message drawn unsmoothed at about twice its fitted size into
// an 8-bit mask, then the shadow, emboss, reduction and blend of
// launcher/core/text_stamp.h.
#pragma once

#include <QFont>

#include "imaging/image.h"
#include "launcher/core/launch_settings.h"

namespace canvora::launcher::ui {

// The settings' face, weight, italic, underline and strike-out; no smoothing.
QFont TextFont(const LaunchSettings& settings);

// Blends the message, fitted and anchored bottom-left, into target (24
// bits). False when nothing was drawn (an empty message, an empty target).
bool RenderText(Image& target, const LaunchSettings& settings);

}  // namespace canvora::launcher::ui
