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

// For image operations that cannot fail on images the run itself made: a
// refusal (done == 0) is a fault of the engine and ends the run.
inline void Require(int done) {
    if (!done) RaiseFailure(kUnknownFailure);
}

}  // namespace canvora::support
