// The rule of every KaLaunch slot and event handler: nothing raised inside
// leaves it. A failure code, std::bad_alloc or any other exception is caught
// where the handler ends and reported to the user, -1 (and bad_alloc) as
// "Action cancelled due to insufficient memory.", any other code as
// "Error! Code: %d"; the program goes on.
//
//     connect(action, &QAction::triggered, this, [this] { Guarded([&] { OnViewFull(); }); });
//
// Handlers that run while the screen is being painted use GuardedQuietly:
// its report waits for the event loop, so no box opens inside a paint event,
// and reports that pile up meanwhile show once.
#pragma once

#include <optional>
#include <utility>

#include "support/failure_code.h"

namespace canvora::launcher::ui {

// Shows the box for a failure code at once.
void ReportFailure(int code) noexcept;
// Shows it from the event loop; a report already waiting takes its place.
void ReportFailureLater(int code) noexcept;

// The failure code work ended with, or nothing when it ran through.
template <typename Work>
std::optional<int> FailureOf(Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
        return std::nullopt;
    } catch (...) {
        return support::CurrentFailureCode();
    }
}

template <typename Work>
void Guarded(Work&& work) noexcept {
    if (const std::optional<int> code = FailureOf(std::forward<Work>(work))) ReportFailure(*code);
}

template <typename Work>
void GuardedQuietly(Work&& work) noexcept {
    if (const std::optional<int> code = FailureOf(std::forward<Work>(work))) ReportFailureLater(*code);
}

}  // namespace canvora::launcher::ui
