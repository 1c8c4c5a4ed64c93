#include "launcher/core/module_identity.h"

#include <algorithm>

#include "platform/loaded_module.h"

namespace canvora::launcher {

int CheckModuleIdentity(std::span<const unsigned char> key) {
    if (key.size() < kIdentificationText.size()) return 0;
    return std::equal(kIdentificationText.begin(), kIdentificationText.end(), key.begin()) ? 1 : 0;
}

int CheckModuleIdentity(platform::LoadedModule& module) {
    if (!module.IsOpen()) return 0;
    return CheckModuleIdentity(module.Resource("KEY", "Release"));
}

}  // namespace canvora::launcher
