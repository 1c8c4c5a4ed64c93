// The test a host makes before it calls a painter module's Entry: the
// module's identification resource ("KEY", "Release") must begin with the
// 48-byte identification text every painter module carries. The text is
// the build's resources/identification/Release.key, compiled in.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace canvora::platform {
class LoadedModule;
}

namespace canvora::launcher {

inline constexpr std::size_t kIdentificationBytes = 48;
extern const std::array<unsigned char, kIdentificationBytes> kIdentificationText;

// 1 when key holds at least the identification text's bytes and begins with
// them; 0 otherwise (a missing, short or different resource).
int CheckModuleIdentity(std::span<const unsigned char> key);
// The same for a loaded module's resource; 0 for a module that is not open.
int CheckModuleIdentity(platform::LoadedModule& module);

}  // namespace canvora::launcher
