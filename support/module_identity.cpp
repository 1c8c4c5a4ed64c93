/*
 * Fetches the same-named key from the module and the running binary and turns their comparison
 * into 1 or 0.
 */
#include "support/module_identity.h"

#include "platform/loaded_module.h"
#include "platform/resource_table.h"

namespace canvora::support {

int CheckModuleIdentity(platform::LoadedModule& module) {
    return IdentityMatches(module.Resource("KEY", "Release"), platform::FindOwnResource("KEY", "Release")) ? 1 : 0;
}

}  // namespace canvora::support
