// The window a test host gives a painting run: it records every progress
// report in order, and can set the caller's cancel word at a chosen report or
// act on each report as it comes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/window_endpoint.h"

namespace canvora::tests {

// The message number the test hosts give a run for its progress reports.
constexpr std::uint32_t kProgressMessage = 0x464;

struct Report {
    std::uintptr_t wParam;
    std::intptr_t percent;
    bool sent;  // false when posted
};

class HostWindow {
public:
    HostWindow() = default;
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    std::vector<Report> reports;
    int* cancel = nullptr;             // set to 1 at report cancelAt
    std::size_t cancelAt = SIZE_MAX;   // index of the report that cancels
    std::function<void(std::intptr_t percent)> onReport;
    platform::WindowEndpoint endpoint{this, &Send, &Post};

    std::vector<std::intptr_t> Percents() const;

private:
    static std::intptr_t Send(void* self, std::uint32_t message, std::uintptr_t w, std::intptr_t l);
    static int Post(void* self, std::uint32_t message, std::uintptr_t w, std::intptr_t l);
    void Note(std::uint32_t message, std::uintptr_t w, std::intptr_t l, bool sent);
};

}  // namespace canvora::tests
