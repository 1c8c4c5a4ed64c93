// The painter modules of a context and their runs: one module loaded at a
// time, each run on the calling thread or on the worker.
#include <chrono>
#include <thread>

#include "host/core/host_messages.h"
#include "host/core/host_ui.h"
#include "host/core/main_app.h"
#include "platform/heap_trim.h"
#include "platform/window_endpoint.h"
#include "support/debug_message.h"
#include "support/failure_code.h"
#include "support/module_identity.h"

namespace canvora::host {

// The entry pointer is cleared before the module is closed, because it points into the module's
// code. RunPainter tests it before each call, so after this it takes the kNoPainterEntry branch
// instead of jumping into unloaded code.
void CMainApp::FreePainterModule() {
    painterEntry_ = nullptr;
    if (!painterModule_.IsOpen()) return;
    painterModule_.Close();
    platform::CompactHeap();
}

int CMainApp::LoadPainter(int index) {
    if (painters.Count() == 0) return 0;
    index = painters.ClampIndex(index);
    return LoadPainterSkill(index, painters[index].skill);
}

// Returns 1 when the module is ready or when the same pair was asked for last time, so 1 alone
// does not prove that an entry exists. RunPainter covers that case with its own null test.
int CMainApp::LoadPainterSkill(int index, int skill) {
    if (painters.Count() == 0) return 0;
    index = painters.ClampIndex(index);
    // Asked before: also after a failed attempt, which leaves no module.
    if (index == loadedPainter_ && skill == loadedSkill_) return 1;
    // The module about to go may be the one a worker runs.
    worker_.Stop();
    // The pair is recorded before the module is opened, so a failing pair is not tried again until
    // a different one has been asked for.
    loadedPainter_ = index;
    loadedSkill_ = skill;
    ui_->EnableScaleItems(skill >= 2);
    FreePainterModule();

    const std::string& basePath = painters[index].moduleBasePath;
    const std::string path = basePath + std::to_string(skill);
    if (onPainterModuleOpen) onPainterModuleOpen(path);
    if (!painterModule_.Open(path)) {
        support::DebugMessage("%s is not found.", basePath.c_str());
        return 0;
    }
    painterEntry_ = painterModule_.Function<PainterEntryFn>("Entry");
    if (!painterEntry_) {
        support::DebugMessage("%s <ver%d> Malfunction", basePath.c_str(), skill);
        return 0;
    }
    // The entry is already set here, so a failed check must go through FreePainterModule, which
    // clears it along with the module.
    if (!support::CheckModuleIdentity(painterModule_)) {
        FreePainterModule();
        return 0;
    }
    return 1;
}

int CMainApp::RunPainter(KaParam* record) {
    if (!record) return 0;
    // Only a run on the context's own image may change contextPainted_; a run on another image
    // leaves the flag as it was.
    const bool onContext = contextImage && record->image == contextImage;
    if (onContext) contextPainted_ = false;
    try {
        if (painterEntry_) {
            // Cleared so that a value left from an earlier run is not shown as this run's error
            // when the entry returns 0.
            record->result = 0;
            const int result = painterEntry_(record);
            if (result != 0) {
                if (onContext && result == 1) contextPainted_ = true;
                return result;
            }
        } else {
            record->result = kNoPainterEntry;
        }
        if (record->result < 0) ShowError(record->result);
        return 0;
    } catch (...) {
        // Kept in the record, so the caller can tell out of memory (-1) apart.
        record->result = support::CurrentFailureCode(kPainterFailure);
        ShowError(record->result);
        return 0;
    }
}

void CMainApp::StartPainterRun(const KaParam& record, WorkerEnd end, int settleMs,
                               const std::function<void()>& onFirstWait, std::uint32_t run) {
    // The worker gets its own copy of the record, so the caller's may go out of scope, but
    // whatever the copy's pointers refer to, such as the cancel flag, must outlive the run. The
    // lambda is mutable because RunPainter writes the result into that copy.
    worker_.Start(
        [this, copy = record, end, settleMs, run]() mutable {
            std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
            const int result = RunPainter(&copy);
            // Read after the run, so a cancellation outranks a result of 1 and is posted as
            // kRunStopped. A cancelled kCard run posts nothing.
            const bool cancelled = copy.cancel && std::atomic_ref<int>(*copy.cancel).load() != 0;
            if (end == WorkerEnd::kCard && cancelled) return;
            const std::intptr_t word = EndWord(run, cancelled ? kRunStopped : result == 1 ? kRunPainted : kRunFailed);
            platform::PostWindowMessage(copy.hwnd, kWorkerDoneMessage, 0, word);
        },
        onFirstWait);
}

std::string CMainApp::BuildScript(int index) const {
    ScriptValues values;
    if (painters.Count() > 0) values.skill = painters[painters.ClampIndex(index)].skill;
    values.imageId = imageId;
    values.material = material;
    values.outputSize = outputSize;
    values.levels = levels;
    // Text left over while the count is 0 stays out of the script.
    if (focusCount > 0) values.focusLoop = focusText;
    return PaintingScript(values);
}

}  // namespace canvora::host
