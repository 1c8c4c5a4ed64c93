// The rule of every slot and event handler of main's windows: a failure is
// shown as the context's error and the window goes on.
#pragma once

#include "host/core/host_messages.h"
#include "host/core/main_app.h"
#include "support/failure_code.h"

namespace canvora::host::ui {

template <typename Work>
void Guarded(CMainApp& app, Work&& work) noexcept {
    try {
        work();
    } catch (...) {
        try {
            app.ShowError(support::CurrentFailureCode(kDialogFailure));
        } catch (...) {
        }
    }
}

}  // namespace canvora::host::ui
