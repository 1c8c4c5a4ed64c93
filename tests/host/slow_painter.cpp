// A painter module for the worker's tests (Slow.ka2): it holds its run until
// its cancel word is set or its time is up ("Hold=<ms>" in the script, 20 s
// without), and tells its host how the run went: the report (wParam 1,
// percent 0) as it starts, (wParam 0, 100) as it ends, and the first byte of
// the picture's top row 1 when it ran to its time, 0 when it was cancelled.
// Entry answers the same: 1 or 0.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "imaging/image.h"
#include "platform/export.h"
#include "platform/window_endpoint.h"
#include "records/ka_param.h"

namespace {

int HoldMilliseconds(const char* script) {
    const char* hold = script ? std::strstr(script, "Hold=") : nullptr;
    return hold ? std::atoi(hold + 5) : 20000;
}

bool Cancelled(const KaParam& p) { return p.cancel && std::atomic_ref<int>(*p.cancel).load() != 0; }

}  // namespace

extern "C" CANVORA_EXPORT int Entry(KaParam* param) {
    if (!param) return 0;
    const KaParam p = *param;
    canvora::platform::SendWindowMessage(p.hwnd, p.message, 1, 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(HoldMilliseconds(p.Script));
    while (!Cancelled(p) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int painted = Cancelled(p) ? 0 : 1;
    if (p.image && p.image->valid) p.image->GetRow(p.image->height - 1)[0] = static_cast<std::uint8_t>(painted);
    if (p.image) p.image->Release();
    canvora::platform::SendWindowMessage(p.hwnd, p.message, 0, 100);
    return painted;
}
