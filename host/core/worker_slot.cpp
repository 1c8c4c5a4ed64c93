#include "host/core/worker_slot.h"

namespace canvora::host {

WorkerSlot::~WorkerSlot() { Stop(); }

bool WorkerSlot::StopRequested() const {
    return std::atomic_ref<int>(stop_).load() != 0;
}

void WorkerSlot::SetWaits(std::chrono::milliseconds poll, std::chrono::milliseconds settle) {
    poll_ = poll;
    settle_ = settle;
}

void WorkerSlot::Start(Work work, const std::function<void()>& onFirstWait) {
    std::atomic_ref<int>(stop_).store(1);
    bool waited = false;
    while (idle_.load() == 0) {
        if (!waited && onFirstWait) onFirstWait();
        waited = true;
        std::this_thread::sleep_for(poll_);
    }
    std::this_thread::sleep_for(settle_);
    if (thread_.joinable()) thread_.join();
    if (!work) return;
    std::atomic_ref<int>(stop_).store(0);
    idle_.store(0);
    // The work's end sets idle even when it fails: a worker never leaves the
    // slot busy. What it catches is its own affair; nothing leaves the thread.
    try {
        thread_ = std::thread([this, work = std::move(work)] {
            try {
                work();
            } catch (...) {
            }
            idle_.store(1);
        });
    } catch (...) {
        idle_.store(1);  // no thread: the slot stays free
        throw;
    }
}

}  // namespace canvora::host
