// The "window" a painting run reports to: a context owned by the host and two
// functions. send is synchronous (the host's handler runs before the run goes
// on); post queues the message. A null endpoint means "no window".
#pragma once

#include <cstdint>

namespace canvora::platform {

struct WindowEndpoint {
    void* context = nullptr;
    std::intptr_t (*send)(void* context, std::uint32_t message, std::uintptr_t wParam,
                          std::intptr_t lParam) = nullptr;
    int (*post)(void* context, std::uint32_t message, std::uintptr_t wParam,
                std::intptr_t lParam) = nullptr;
};

inline std::intptr_t SendWindowMessage(const WindowEndpoint* window, std::uint32_t message,
                                       std::uintptr_t wParam, std::intptr_t lParam) {
    if (!window || !window->send) return 0;
    return window->send(window->context, message, wParam, lParam);
}

inline int PostWindowMessage(const WindowEndpoint* window, std::uint32_t message,
                             std::uintptr_t wParam, std::intptr_t lParam) {
    if (!window || !window->post) return 0;
    return window->post(window->context, message, wParam, lParam);
}

}  // namespace canvora::platform
