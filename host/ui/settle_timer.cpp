/*
 * Polls a SettleDelay from a Qt timer that runs only while a wait is going, then calls back once.
 */
#include "host/ui/settle_timer.h"

#include "host/ui/guarded_slot.h"

namespace canvora::host::ui {

SettleTimer::SettleTimer(CMainApp& app, std::chrono::milliseconds wait, std::function<void()> settled)
    : app_(app), delay_(wait), settled_(std::move(settled)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Guarded(app_, [&] { Poll(); }); });
}

void SettleTimer::Restart() {
    delay_.Restart();
    if (!timer_.isActive()) timer_.start();
}

void SettleTimer::Stop() {
    timer_.stop();
    delay_.Cancel();
}

void SettleTimer::Poll() {
    if (!delay_.TakeIfSettled()) return;
    // Stopped before the callback, so a Restart made inside it leaves the timer running for the
    // next wait.
    timer_.stop();
    settled_();
}

}  // namespace canvora::host::ui
