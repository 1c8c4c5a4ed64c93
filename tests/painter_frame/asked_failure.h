// The test painters' way to fail on request: "Fail=<code>" in the script
// raises that code (1 throws a failure that is not an integer, -1 runs out of
// memory), so the error paths of both frames can be driven from a host.
#pragma once

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "support/ka_failure.h"

inline void RaiseFailureAskedBy(const char* script) {
    const char* key = script ? std::strstr(script, "Fail=") : nullptr;
    if (!key) return;
    const int code = std::atoi(key + 5);
    if (code == 1) throw std::runtime_error("not an integer failure");
    if (code == -1) throw std::bad_alloc();
    canvora::support::RaiseFailure(code);
}
