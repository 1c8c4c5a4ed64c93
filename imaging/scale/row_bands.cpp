#include "imaging/scale/row_bands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Below this many source bytes per band a band costs more than it saves.
constexpr std::int64_t kWorkPerBand = std::int64_t{1} << 20;
constexpr int kMaxBands = 8;
constexpr int kMinRowsPerBand = 8;

using Band = std::function<void(int, int)>;

// Helper threads kept for the life of the module: starting threads costs
// more than a whole reduction on some systems. One job at a time; a caller
// that finds the pool busy runs its rows alone.
class BandPool {
public:
    static BandPool& Instance() {
        static BandPool pool;
        return pool;
    }

    // Runs bands 0..bands-1 of rows; false (nothing run) when the pool is busy.
    bool Run(int rows, int bands, const Band& band) {
        std::unique_lock<std::mutex> job(busy_, std::try_to_lock);
        if (!job.owns_lock()) return false;
        AddHelpers(bands - 1);
        {
            std::lock_guard<std::mutex> lock(state_);
            job_ = &band;
            rows_ = rows;
            bands_ = bands;
            helpers_ = std::min(bands - 1, static_cast<int>(helperThreads_.size()));
            pending_ = helpers_;
            failures_.assign(static_cast<std::size_t>(bands), nullptr);
            ++generation_;
        }
        wake_.notify_all();
        // Band 0, and any band no helper could take, run on this thread.
        RunBand(0);
        for (int b = helpers_ + 1; b < bands; ++b) RunBand(b);
        {
            std::unique_lock<std::mutex> lock(state_);
            done_.wait(lock, [this] { return pending_ == 0; });
            job_ = nullptr;
        }
        for (const std::exception_ptr& failure : failures_)
            if (failure) std::rethrow_exception(failure);
        return true;
    }

    ~BandPool() {
        {
            std::lock_guard<std::mutex> lock(state_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& helper : helperThreads_) helper.join();
    }

private:
    BandPool() = default;

    void AddHelpers(int wanted) {
        while (static_cast<int>(helperThreads_.size()) < wanted) {
            int seen;
            {
                std::lock_guard<std::mutex> lock(state_);
                seen = generation_;
            }
            try {
                helperThreads_.emplace_back(&BandPool::Serve, this, static_cast<int>(helperThreads_.size()), seen);
            } catch (...) {
                return;  // no more threads: the caller runs the rest
            }
        }
    }

    void RunBand(int b) {
        const int first = static_cast<int>(std::int64_t{rows_} * b / bands_);
        const int end = static_cast<int>(std::int64_t{rows_} * (b + 1) / bands_);
        try {
            (*job_)(first, end);
        } catch (...) {
            failures_[static_cast<std::size_t>(b)] = std::current_exception();
        }
    }

    // Helper index takes band index + 1 of every job that needs it.
    void Serve(int index, int seen) {
        std::unique_lock<std::mutex> lock(state_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            if (index >= helpers_) continue;
            lock.unlock();
            RunBand(index + 1);
            lock.lock();
            if (--pending_ == 0) done_.notify_one();
        }
    }

    std::mutex busy_;  // held by the caller of the running job
    std::mutex state_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> helperThreads_;
    const Band* job_ = nullptr;
    int rows_ = 0;
    int bands_ = 1;
    int helpers_ = 0;
    int pending_ = 0;
    int generation_ = 0;
    bool stopping_ = false;
    std::vector<std::exception_ptr> failures_;
};

std::atomic<bool> gThreadsAllowed{false};

}  // namespace

void AllowScaleThreads(bool allowed) { gThreadsAllowed.store(allowed); }
bool ScaleThreadsAllowed() { return gThreadsAllowed.load(); }

void RunRowBands(int rows, std::int64_t work, bool parallel, const Band& band) {
    int bands = 1;
    if (parallel && gThreadsAllowed.load()) {
        const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        const std::int64_t byWork = work / kWorkPerBand;
        bands = static_cast<int>(std::min<std::int64_t>({hardware, kMaxBands, byWork, rows / kMinRowsPerBand}));
    }
    if (bands <= 1 || !BandPool::Instance().Run(rows, bands, band)) band(0, rows);
}
