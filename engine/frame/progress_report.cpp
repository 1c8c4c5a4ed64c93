/*
 * Tells the caller's window how far a run has got and answers whether to go on.
 */
#include "engine/frame/progress_report.h"

#include "engine/frame/cancel_word.h"
#include "platform/window_endpoint.h"

namespace canvora::engine {

int ReportProgress(const KaParam& record, int& percent, const int* cancelWord) {
    if (record.hwnd && record.message) {
        std::uintptr_t wParam = record.progressWParam;
        // The percent is a reference, so the cap also reaches the caller's own variable.
        if (percent >= 100) {
            percent = 100;
            wParam = record.finalWParam;
        }
        if (record.flags & kKaSendProgress)
            canvora::platform::SendWindowMessage(record.hwnd, record.message, wParam, percent);
        else
            canvora::platform::PostWindowMessage(record.hwnd, record.message, wParam, percent);
    }
    // Read after the message, so a cancelled run still reports its percent.
    return CancelRequested(cancelWord) ? 0 : 1;
}

}  // namespace canvora::engine
