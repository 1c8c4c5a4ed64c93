// The short waits of the dialogs (a resize settles 0.1 s before the relayout,
// a scene builds 0.2 s after the last request), measured on the monotonic
// clock so a wait is its own length, not "until the next whole second".
#pragma once

#include <chrono>

namespace canvora::host {

class SettleDelay {
public:
    using Clock = std::chrono::steady_clock;

    explicit SettleDelay(std::chrono::milliseconds wait) : wait_(wait) {}

    // A new request: the wait starts again from now.
    void Restart(Clock::time_point now = Clock::now()) {
        stamp_ = now;
        pending_ = true;
    }
    bool IsPending() const { return pending_; }
    // The request is dropped.
    void Cancel() { pending_ = false; }
    // True once, when a pending wait has run its length; it is then over.
    bool TakeIfSettled(Clock::time_point now = Clock::now()) {
        if (!pending_ || now - stamp_ < wait_) return false;
        pending_ = false;
        return true;
    }

private:
    std::chrono::milliseconds wait_;
    Clock::time_point stamp_{};
    bool pending_ = false;
};

}  // namespace canvora::host
