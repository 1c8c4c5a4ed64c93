// KaLaunch's side of the hosts' identity test (support/module_identity.h):
// the same comparison, against the identification text compiled into
// KaLaunch (the build's resources/identification/Release.key) rather than a
// resource of its own, so its core and tests need no embedded KEY.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "support/module_identity.h"

namespace canvora::platform {
class LoadedModule;
}

namespace canvora::launcher {

using support::kIdentificationBytes;
extern const std::array<unsigned char, kIdentificationBytes> kIdentificationText;

// 1 when key holds at least the identification text's bytes and begins with
// them; 0 otherwise (a missing, short or different resource).
int CheckModuleIdentity(std::span<const unsigned char> key);
// The same for a loaded module's resource; 0 for a module that is not open.
int CheckModuleIdentity(platform::LoadedModule& module);

}  // namespace canvora::launcher
