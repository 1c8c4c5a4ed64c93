// Where a pasted picture goes: at the top-left corner of the visible part
// of the picture, cut at the picture's edges; and which clipboard pictures
// are taken at all.
#pragma once

#include "launcher/core/view_layout.h"

namespace canvora::launcher {

// A clipboard picture is pasted or opened only when both sides are 1 to
// kMaxPictureSide: an empty or oversized one does nothing.
bool ClipboardPictureUsable(int width, int height);

// The selection a pasteWidth x pasteHeight picture takes in a width x height
// picture scrolled to (scrollX, scrollY).
LayoutRect PasteSelection(int pasteWidth, int pasteHeight, int scrollX, int scrollY, int width, int height);

}  // namespace canvora::launcher
