// ActApp: the guard every export of Act.dl but SetQuality and SetLight runs
// its body in. Whatever the body raises ends here as a box captioned "Act"
// and the export's failure result, so no exception crosses the library's
// boundary: -1 (also std::bad_alloc) "Out of Memory Error / Act.dll", any
// other integer code n "Error Code: n / Act.dll", anything else the code -999.
//
// Out-of-memory is caught per library, at this guard, rather than by a
// process-wide new handler: such a handler would make the host's own failed
// allocations raise act's integer instead of std::bad_alloc, and Act.dl is
// loaded and unloaded for every drawing, which would leave the process with a
// handler inside unloaded code whenever two libraries' install and restore
// did not nest.
#pragma once

#include "support/failure_code.h"

namespace canvora::act {

class ActApp {
public:
    // The body's result, or failure after the box.
    template <typename Result, typename Body>
    static Result Guarded(Result failure, Body&& body) noexcept {
        try {
            return body();
        } catch (...) {
            ShowFailure(support::CurrentFailureCode());
            return failure;
        }
    }
    template <typename Body>
    static void Guarded(Body&& body) noexcept {
        try {
            body();
        } catch (...) {
            ShowFailure(support::CurrentFailureCode());
        }
    }

    // The box for a failure code; a box that cannot be shown is dropped.
    static void ShowFailure(int code) noexcept;
};

}  // namespace canvora::act
