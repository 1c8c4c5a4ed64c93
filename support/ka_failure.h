// Integer failure codes of the whole system, raised as an exception and
// caught at the top of a painting run or a host entry point.
#pragma once

namespace canvora::support {

inline constexpr int kOutOfMemory = -1;
inline constexpr int kBadParameters = -2;
inline constexpr int kBaseMissing = -3;
inline constexpr int kUnknownFailure = -999;

struct KaFailure {
    int code;
};

[[noreturn]] inline void RaiseFailure(int code) { throw KaFailure{code}; }

}  // namespace canvora::support
