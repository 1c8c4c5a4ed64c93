/*
 * Shows failures as message boxes, at once or from the event loop, and lets no exception out.
 */
#include "launcher/ui/slot_guard.h"

#include <QCoreApplication>
#include <QTimer>

#include "launcher/ui/launch_messages.h"

namespace canvora::launcher::ui {

namespace {
int pendingCode = 0;
bool reportPending = false;
}  // namespace

void ReportFailure(int code) noexcept {
    try {
        if (code == support::kOutOfMemory)
            ShowMessageId(strings::kInsufficientMemory);
        else
            ShowMessageId(strings::kFailureCode, {code});
    } catch (...) {
        // Nothing is left to report with: the failure ends here.
    }
}

void ReportFailureLater(int code) noexcept {
    try {
        // Failures arriving before the box opens share one report, which shows the latest code.
        pendingCode = code;
        if (reportPending || !QCoreApplication::instance()) return;
        reportPending = true;
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            // Cleared before reporting, so a failure that comes while the box is open can queue
            // its own.
            reportPending = false;
            ReportFailure(pendingCode);
        });
    } catch (...) {
        reportPending = false;
    }
}

}  // namespace canvora::launcher::ui
