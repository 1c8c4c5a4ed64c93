// The outer frame of the brush tools' main: a failure raised inside the
// tool's body is reported with its code and ends the tool with failureExit.
#pragma once

#include <cstdio>

#include "support/failure_code.h"

namespace canvora::tools {

inline int RunReportingFailures(const char* tool, int (*run)(int, char**), int argc, char** argv, int failureExit) {
    try {
        return run(argc, argv);
    } catch (...) {
        const int code = support::CurrentFailureCode();
        std::fprintf(stderr, "%s: failure %d%s\n", tool, code, code == support::kOutOfMemory ? " (out of memory)" : "");
        return failureExit;
    }
}

}  // namespace canvora::tools
