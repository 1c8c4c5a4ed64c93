// A dialog's wait for a burst of requests to settle (the steps of a resize,
// a slider dragged): each Restart waits again from now, and once the wait
// has run without a new one, settled runs once on the dialog's thread,
// guarded. Polled every 20 ms against the monotonic clock.
#pragma once

#include <QTimer>
#include <chrono>
#include <functional>

#include "host/layout/settle_delay.h"

namespace canvora::host {
class CMainApp;
}

namespace canvora::host::ui {

class SettleTimer {
public:
    SettleTimer(CMainApp& app, std::chrono::milliseconds wait, std::function<void()> settled);

    void Restart();
    // Drops a wait going: settled does not run.
    void Stop();
    bool IsPending() const { return delay_.IsPending(); }

private:
    void Poll();

    CMainApp& app_;
    SettleDelay delay_;
    std::function<void()> settled_;
    QTimer timer_;
};

}  // namespace canvora::host::ui
