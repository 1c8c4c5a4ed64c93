/*
 * Looks at environment variables alone and contacts no display server, so a name that leads
 * nowhere still counts.
 */
#include "platform/display_presence.h"

#include <cstdlib>
#include <initializer_list>

namespace canvora::platform {

bool HasDisplay() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace canvora::platform
