// Whether a window could be shown: a display server or a Qt platform is named.
#pragma once

namespace canvora::platform {

// True when QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY is set and not empty.
bool HasDisplay();

}  // namespace canvora::platform
