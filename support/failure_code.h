// The one rule for turning the exception being handled into a failure code,
// used at every boundary that reports failures as codes.
#pragma once

#include <exception>
#include <new>

#include "support/ka_failure.h"

namespace canvora::support {

// Call inside a catch (...) block: -1 for std::bad_alloc, the code of a
// raised KaFailure, -999 for anything else (and outside a handler).
inline int CurrentFailureCode() noexcept {
    if (!std::current_exception()) return kUnknownFailure;
    try {
        throw;
    } catch (const KaFailure& failure) {
        return failure.code;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (...) {
        return kUnknownFailure;
    }
}

}  // namespace canvora::support
