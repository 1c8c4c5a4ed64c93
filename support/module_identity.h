// The identity test a host makes before it calls a painter module's Entry:
// the module's ("KEY", "Release") resource holds at least the 48 bytes of the
// identification text and begins with the host's own copy of that text, which
// every host carries as its own ("KEY", "Release") resource.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

namespace canvora::platform {
class LoadedModule;
}

namespace canvora::support {

inline constexpr std::size_t kIdentificationBytes = 48;

// True when moduleKey begins with the 48 bytes of hostKey; a host text
// shorter than 48 bytes accepts nothing. Inline, so a host that carries its
// text compiled in rather than as a resource (KaLaunch) compares the same way
// without the own-resource lookup.
inline bool IdentityMatches(std::span<const unsigned char> moduleKey, std::span<const unsigned char> hostKey) {
    if (hostKey.size() < kIdentificationBytes || moduleKey.size() < kIdentificationBytes) return false;
    return std::equal(hostKey.begin(), hostKey.begin() + kIdentificationBytes, moduleKey.begin());
}

// 1 when the module passes against the calling module's own text, 0
// otherwise; no message either way.
int CheckModuleIdentity(platform::LoadedModule& module);

}  // namespace canvora::support
