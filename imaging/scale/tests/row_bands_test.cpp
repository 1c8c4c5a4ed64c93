/*
 * Checks that RunRowBands splits rows 0 to rows - 1 into half-open bands that cover each row
 * exactly once, with and without helper threads. RowVisits does the counting, and most tests
 * compare its result with a vector of ones. Permission to use threads is state shared by the whole
 * process, so tests that need helpers hold a ThreadsAllowed for their length, while the first test
 * relies on the permission being off.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "imaging/scale/row_bands.h"

namespace {
// Helper threads allowed for the length of a test.
struct ThreadsAllowed {
    ThreadsAllowed() { AllowScaleThreads(true); }
    // Switching the permission off again, also when a test leaves early, lets the test that
    // asserts the default pass in whatever order the tests run.
    ~ThreadsAllowed() { AllowScaleThreads(false); }
};

// Runs bands over rows and counts how often each row was handed out.
std::vector<int> RowVisits(int rows, std::int64_t work, bool parallel) {
    // The counters are atomic because bands may run at the same time. A skipped row shows as 0 and
    // a row handed out twice as 2.
    std::vector<std::atomic<int>> visits(static_cast<std::size_t>(rows));
    RunRowBands(rows, work, parallel, [&](int first, int end) {
        for (int y = first; y < end; ++y) ++visits[std::size_t(y)];
    });
    std::vector<int> out;
    for (const auto& v : visits) out.push_back(v.load());
    return out;
}
}  // namespace

TEST(RowBands, WithoutPermissionEveryBandRunsOnTheCallersThread) {
    ASSERT_FALSE(ScaleThreadsAllowed()) << "off by default: painter modules create no threads";
    const auto caller = std::this_thread::get_id();
    int calls = 0;
    // The work is huge and parallel is true, so only the missing permission can keep this to one
    // band.
    RunRowBands(3000, std::int64_t{1} << 40, true, [&](int first, int end) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(end, 3000);
        ++calls;
    });
    EXPECT_EQ(calls, 1);
}

TEST(RowBands, EveryRowExactlyOnce) {
    ThreadsAllowed threads;
    struct Case { int rows; std::int64_t work; bool parallel; };
    const Case cases[] = {{1, 1, true}, {7, 1 << 30, true}, {750, 36000000, true}, {750, 36000000, false},
                          {101, 1 << 22, true}, {3000, std::int64_t{1} << 40, true}};
    for (const Case& c : cases) EXPECT_EQ(RowVisits(c.rows, c.work, c.parallel), std::vector<int>(std::size_t(c.rows), 1)) << c.rows;
}

TEST(RowBands, FailureOfABandIsRaisedAfterAllBandsEnd) {
    ThreadsAllowed threads;
    std::atomic<int> finished{0};
    EXPECT_THROW(RunRowBands(800, std::int64_t{1} << 30, true,
                             [&](int first, int end) {
                                 // Only the band that starts at row 0 fails, so a count above zero
                                 // afterwards proves that the rows were split and another band
                                 // still ran.
                                 if (first == 0) throw std::runtime_error("band failed");
                                 finished += end - first;
                             }),
                 std::runtime_error);
    EXPECT_GT(finished.load(), 0);
    // The helpers are free again afterwards.
    EXPECT_EQ(RowVisits(800, std::int64_t{1} << 30, true), std::vector<int>(800, 1));
}

TEST(RowBands, CallsFromSeveralThreadsAtOnce) {
    ThreadsAllowed threads;
    std::vector<std::thread> callers;
    std::vector<std::vector<int>> results(6);
    // The row counts run from 500 to 505, so results mixed up between callers would show in their
    // lengths. Each thread writes only its own element of a vector that is already full size.
    for (std::size_t t = 0; t < results.size(); ++t)
        callers.emplace_back([&results, t] { results[t] = RowVisits(500 + int(t), std::int64_t{1} << 30, true); });
    for (std::thread& caller : callers) caller.join();
    for (std::size_t t = 0; t < results.size(); ++t) EXPECT_EQ(results[t], std::vector<int>(500 + t, 1));
}
