/*
 * Send and Post get their window back through self and both end in Note, which checks the message
 * number, may cancel the run, and records the report.
 */
#include "tests/painter_testing/host_window.h"

#include <gtest/gtest.h>

#include <atomic>

namespace canvora::tests {

std::vector<std::intptr_t> HostWindow::Percents() const {
    std::vector<std::intptr_t> out;
    out.reserve(reports.size());
    for (const Report& r : reports) out.push_back(r.percent);
    return out;
}

std::intptr_t HostWindow::Send(void* self, std::uint32_t message, std::uintptr_t w, std::intptr_t l) {
    static_cast<HostWindow*>(self)->Note(message, w, l, true);
    return 0;
}

int HostWindow::Post(void* self, std::uint32_t message, std::uintptr_t w, std::intptr_t l) {
    static_cast<HostWindow*>(self)->Note(message, w, l, false);
    return 0;
}

void HostWindow::Note(std::uint32_t message, std::uintptr_t w, std::intptr_t l, bool sent) {
    EXPECT_EQ(message, kProgressMessage);
    // The run reads the cancel word on another path than this call: store it atomically.
    if (reports.size() == cancelAt && cancel) std::atomic_ref<int>(*cancel).store(1);
    // Appended after the size test, so cancelAt counts from 0 (2 cancels at the third report), and
    // before onReport, which thus finds its own report last.
    reports.push_back({w, l, sent});
    if (onReport) onReport(l);
}

}  // namespace canvora::tests
