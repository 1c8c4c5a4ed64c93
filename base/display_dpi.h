// The screen resolution base answers for "Master" pictures without their own
// dpi and for "Screen"; the Qt hosts set it, 96 until they do.
#pragma once

namespace canvora::base {

inline constexpr int kDefaultDisplayDpi = 96;
inline constexpr int kMinDisplayDpi = 10;

// The value base keeps for a reported dpi: unknown (below 1) is 96, a tiny one 10.
constexpr int SanitizeDisplayDpi(int dpi) {
    if (dpi < 1) return kDefaultDisplayDpi;
    return dpi < kMinDisplayDpi ? kMinDisplayDpi : dpi;
}

}  // namespace canvora::base
