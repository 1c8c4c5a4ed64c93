// One call of a painter's Entry as a host makes it: the caller's picture, the
// cancel word, the window that takes the reports, the script, and the record
// that points at them all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "records/ka_param.h"
#include "tests/painter_testing/host_window.h"

namespace canvora::tests {

struct HostCall {
    // The record asks for synchronous reports to the window, wParam 1 while
    // the run goes on and 0 with the final one, at the given output size.
    HostCall(std::string scriptText, int outWidth, int outHeight);
    HostCall(const HostCall&) = delete;
    HostCall& operator=(const HostCall&) = delete;

    void SetScript(std::string text);
    std::vector<std::uint8_t> Pixels() const { return image.ToGlobal(); }

    Image image{VMEM_VIRTUAL};
    int cancel = 0;
    HostWindow window;
    std::string script;
    KaParam param{};
};

}  // namespace canvora::tests
