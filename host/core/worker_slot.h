// The one worker of the painting host: every preview, swatch and full
// painting of main's dialogs runs on it, one at a time in the whole process.
//
// The handshake is two words. Stop asks the running worker to end; it is also
// the cancel word of the painter records the worker runs, so a stop reaches
// the module at its next cancel check. Idle is 1 while no worker runs. A
// starter (always on the user-interface thread):
//   1. sets stop to 1;
//   2. while idle is 0, sleeps in steps of the poll interval (100 ms);
//   3. sleeps the settle time (10 ms) and joins the finished thread;
//   4. to start a new worker: stop := 0, idle := 0, and the worker runs its
//      work (which owns copies of what it needs, taken here, at the start),
//      then sets idle := 1.
// Only the starter clears the stop word, so a stop made at any moment after a
// start reaches that worker's run and is never lost.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace canvora::host {

class WorkerSlot {
public:
    using Work = std::function<void()>;

    WorkerSlot() = default;
    // Stops and joins a worker still running.
    ~WorkerSlot();
    WorkerSlot(const WorkerSlot&) = delete;
    WorkerSlot& operator=(const WorkerSlot&) = delete;

    // The stop word, for records' cancel pointers; read and written through
    // std::atomic_ref<int> only.
    int* StopWord() { return &stop_; }
    bool StopRequested() const;
    bool Idle() const { return idle_.load() != 0; }

    // Steps 1 to 4 above; an empty work only stops. onFirstWait runs once
    // before the first sleep of step 2 (the main dialog's wait cursor).
    void Start(Work work, const std::function<void()>& onFirstWait = {});
    void Stop(const std::function<void()>& onFirstWait = {}) { Start(Work(), onFirstWait); }
    // Step 1 only: asks the running worker to end without waiting for it
    // (a dialog that starts its next run when this one's end comes).
    void RequestStop() { std::atomic_ref<int>(stop_).store(1); }

    // The waits of steps 2 and 3 (tests shorten them).
    void SetWaits(std::chrono::milliseconds poll, std::chrono::milliseconds settle);

private:
    alignas(std::atomic_ref<int>::required_alignment) mutable int stop_ = 0;
    std::atomic<int> idle_{1};
    std::thread thread_;
    std::chrono::milliseconds poll_{100};
    std::chrono::milliseconds settle_{10};
};

}  // namespace canvora::host
