// The windows of the test build of Main.dll: a scripted main dialog
// (host/testing/scripted_dialog.h), whose script the tests set through this
// build's one extra export.
#include <mutex>
#include <string>

#include "host/core/host_ui.h"
#include "host/testing/scripted_dialog.h"
#include "platform/export.h"

namespace {

std::mutex gScriptLock;
std::string gScript;

}  // namespace

extern "C" CANVORA_EXPORT void CanvoraScriptDialog(const char* script) {
    const std::lock_guard<std::mutex> lock(gScriptLock);
    gScript = script ? script : "";
}

namespace canvora::host {

std::unique_ptr<HostUi> MakeHostUi() {
    return std::make_unique<testing::ScriptedDialog>([] {
        const std::lock_guard<std::mutex> lock(gScriptLock);
        return gScript;
    });
}

}  // namespace canvora::host
