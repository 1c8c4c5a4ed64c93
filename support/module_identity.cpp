#include "support/module_identity.h"

#include <algorithm>

#include "platform/loaded_module.h"
#include "platform/resource_table.h"

namespace canvora::support {

bool IdentityMatches(std::span<const unsigned char> moduleKey, std::span<const unsigned char> hostKey) {
    if (hostKey.size() < kIdentificationBytes || moduleKey.size() < kIdentificationBytes) return false;
    return std::equal(hostKey.begin(), hostKey.begin() + kIdentificationBytes, moduleKey.begin());
}

int CheckModuleIdentity(platform::LoadedModule& module) {
    return IdentityMatches(module.Resource("KEY", "Release"), platform::FindOwnResource("KEY", "Release")) ? 1 : 0;
}

}  // namespace canvora::support
