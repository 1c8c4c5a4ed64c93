// The one rule for turning the exception being handled into a failure code,
// used at every boundary that reports failures as codes.
#pragma once

#include <exception>
#include <new>

#include "support/ka_failure.h"

namespace canvora::support {

// Call inside a catch (...) block: -1 for std::bad_alloc, the code of a
// raised KaFailure, otherwise (by default -999) for anything else (and
// outside a handler): a boundary with a code of its own for the unexpected
// passes it.
inline int CurrentFailureCode(int otherwise = kUnknownFailure) noexcept {
    if (!std::current_exception()) return otherwise;
    try {
        throw;
    } catch (const KaFailure& failure) {
        return failure.code;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (...) {
        return otherwise;
    }
}

}  // namespace canvora::support
