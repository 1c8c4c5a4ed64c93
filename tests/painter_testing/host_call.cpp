/*
 * Ties the record's pointers to the members beside it, so the record is good only while its
 * HostCall lives.
 */
#include "tests/painter_testing/host_call.h"

#include <utility>

namespace canvora::tests {

HostCall::HostCall(std::string scriptText, int outWidth, int outHeight) : script(std::move(scriptText)) {
    window.cancel = &cancel;
    param.hwnd = &window.endpoint;
    param.flags = kKaSendProgress;
    param.outWidth = outWidth;
    param.outHeight = outHeight;
    param.image = &image;
    param.Script = script.c_str();
    param.cancel = &cancel;
    param.message = kProgressMessage;
    param.progressWParam = 1;
    param.finalWParam = 0;
}

void HostCall::SetScript(std::string text) {
    script = std::move(text);
    // The move may replace the buffer, so the record must take the pointer anew.
    param.Script = script.c_str();
}

}  // namespace canvora::tests
