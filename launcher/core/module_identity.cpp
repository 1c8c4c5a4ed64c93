/*
 * Both overloads end in one comparison with the compiled-in text; the module overload yields 0
 * before asking a closed module for its resource.
 */
#include "launcher/core/module_identity.h"

#include "platform/loaded_module.h"
#include "support/module_identity.h"

namespace canvora::launcher {

int CheckModuleIdentity(std::span<const unsigned char> key) {
    return support::IdentityMatches(key, kIdentificationText) ? 1 : 0;
}

int CheckModuleIdentity(platform::LoadedModule& module) {
    if (!module.IsOpen()) return 0;
    return CheckModuleIdentity(module.Resource("KEY", "Release"));
}

}  // namespace canvora::launcher
