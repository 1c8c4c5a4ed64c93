/*
 * Carries out one call of the filter's entry point. RunFilterSelector locks the globals block
 * named by the data word and hands the call to the helper for its selector. The helpers pass
 * settings from call to call through the FilterParams block in the record's parameters handle,
 * working on a copy and writing changes back. Prepare stores the strip height that start needs;
 * start merges in the descriptor, then paints through the dialog or a replay; finish records the
 * settings, reading the painter as the catalogue index start left there.
 */
#include "host/filter/filter_entry.h"

#include <cstring>
#include <string>

#include "host/core/host_messages.h"
#include "host/core/host_ui.h"
#include "host/core/main_app.h"
#include "host/core/painting_script.h"
#include "host/filter/filter_descriptor.h"
#include "host/filter/filter_handles.h"
#include "host/filter/filter_params.h"
#include "host/filter/filter_strips.h"
#include "host/filter/host_table.h"
#include "platform/window_endpoint.h"
#include "support/debug_message.h"
#include "support/failure_code.h"

namespace canvora::host::filter {

namespace {

bool HostIsPremiere() {
    // Codes 10, 11 and 12 count as Premiere. The answer is stored in a fresh parameters block, and
    // StartFilter declines to run when it is set.
    const int code = IdentifyHost(ThisEditor(), kPremiereSignature);
    return code >= 10 && code <= 12;
}

// Makes the parameters handle when the record has none; false when it
// cannot be made.
bool InitFilterParams(FilterRecord& record, const FilterHandles& handles) {
    // An existing handle is kept with its settings, so calling this again is harmless; its size is
    // left for ReadParams to check.
    if (record.parameters) return true;
    FilterHandle handle = handles.New(sizeof(FilterParams));
    void* data = handles.Lock(handle);
    // Lock answers null for a null handle and Dispose ignores one, so this one test covers both a
    // failed New and a failed lock.
    if (!data) {
        handles.Dispose(handle);
        return false;
    }
    const FilterParams fresh = FreshFilterParams(HostIsPremiere());
    std::memcpy(data, &fresh, sizeof fresh);
    handles.Unlock(handle);
    // The record gets the handle only once it is filled, so after a failure it still has none and
    // a later call tries again.
    record.parameters = handle;
    return true;
}

// The parameters as a copy to work on; false when the handle is not one of
// main's (too small, or it cannot be locked).
bool ReadParams(const FilterRecord& record, const FilterHandles& handles, FilterParams& out) {
    // A missing handle has size 0 and is refused here as well.
    if (handles.Size(record.parameters) < static_cast<std::int32_t>(sizeof(FilterParams))) return false;
    const void* data = handles.Lock(record.parameters);
    if (!data) return false;
    std::memcpy(&out, data, sizeof out);
    handles.Unlock(record.parameters);
    return true;
}

// Does not check the size itself: call it after ReadParams has accepted the same handle. If the
// lock fails, the stored bytes stay as they were.
void WriteParams(const FilterRecord& record, const FilterHandles& handles, const FilterParams& params) {
    void* data = handles.Lock(record.parameters);
    if (!data) return;
    std::memcpy(data, &params, sizeof params);
    handles.Unlock(record.parameters);
}

// Locks the globals in the data word, or makes them; the handle, or none
// when they cannot be had.
FilterHandle LockFilterGlobals(FilterRecord& record, std::intptr_t& dataWord, std::int16_t* result,
                               const FilterHandles& handles) {
    // The data word is the handle itself stored as an integer; 0 means that no globals exist yet.
    FilterHandle handle = reinterpret_cast<FilterHandle>(dataWord);
    const bool made = handle == nullptr;
    if (made) handle = handles.New(sizeof(FilterGlobals));
    auto* globals = handles.Size(handle) >= static_cast<std::int32_t>(sizeof(FilterGlobals))
                        ? static_cast<FilterGlobals*>(handles.Lock(handle))
                        : nullptr;
    if (!globals) {
        // Only a block made in this call is released; one that came from the data word is left
        // alone.
        if (made) handles.Dispose(handle);
        return nullptr;
    }
    // Both pointers belong to the current call, so they are set anew even when the block already
    // existed.
    globals->result = result;
    globals->record = &record;
    *result = kFilterNoError;
    if (made) {
        if (!InitFilterParams(record, handles)) {
            handles.Unlock(handle);
            handles.Dispose(handle);
            return nullptr;
        }
        // Stored last, once the parameters exist too, so the data word never names a block that
        // was disposed of above. The handle is returned still locked, and RunFilterSelector
        // unlocks it.
        dataWord = reinterpret_cast<std::intptr_t>(handle);
    }
    return handle;
}

void PrepareFilter(FilterRecord& record, const FilterHandles& handles, std::int16_t& result) {
    record.bufferSpace = 0;
    FilterParams params;
    if (!InitFilterParams(record, handles) || !ReadParams(record, handles, params)) {
        result = kFilterMemoryError;
        return;
    }
    if (record.planes < 3) {
        result = kFilterUserCanceled;
        return;
    }
    // The sides are computed in 64 bits, because right minus left can overflow 32 bits for extreme
    // coordinates.
    const FilterRect& r = record.filterRect;
    const StripPlan plan = PlanStrips(params.rowsPerStrip, std::int64_t(r.right) - r.left,
                                      std::int64_t(r.bottom) - r.top, record.planes, record.maxSpace);
    // StartFilter passes this count to FilterImageLink, so the strips asked for there match the
    // space reported here.
    params.rowsPerStrip = static_cast<std::int16_t>(plan.rowsPerStrip);
    record.maxSpace = plan.maxSpace;
    WriteParams(record, handles, params);
}

// The hidden progress window of a run without dialog: each percent goes to
// the editor as (percent, 100).
std::intptr_t ForwardProgress(void* context, std::uint32_t message, std::uintptr_t, std::intptr_t percent) {
    auto* record = static_cast<FilterRecord*>(context);
    if (message == kReplayProgressMessage && record->progressProc)
        record->progressProc(static_cast<std::int32_t>(percent), 100);
    return 0;
}

// The second callback of the replay's endpoint: it drops what it is given and answers 0, since
// progress goes through ForwardProgress.
int PostNowhere(void*, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }

// A replay: the recorded painter (its ID when the descriptor gave it, else
// the catalogue index an earlier start stored) with the recorded skill's
// module, on this thread. A painter or module the catalogue lacks paints
// nothing (-128).
std::int16_t ReplayFilter(CMainApp& app, FilterRecord& record, FilterParams& params, bool painterIsId) {
    // Stays -1 when nothing matches. A stored index of 7 with five painters in the catalogue, for
    // example, ends as -1 and not as a read past the list.
    int index = -1;
    for (int i = 0; i < app.painters.Count(); ++i) {
        const bool found = painterIsId ? app.painters[i].id == params.painter : i == params.painter;
        if (found) {
            index = i;
            break;
        }
    }
    // Values other than 1 count as skill 2, so a stray 0 or 5 still selects a module.
    const int skill = params.skill == 1 ? 1 : 2;
    const int module = skill == 1 ? support::kSkill1Module : support::kSkill2Module;
    // The index is tested first, so the catalogue is not read at -1.
    if (index < 0 || !(app.painters[index].presence & module)) return kFilterUserCanceled;
    params.painter = index;  // an index after every start, as finish reads it

    ScriptValues values;
    values.skill = skill;
    values.imageId = params.imageId;
    values.material = params.material;
    values.outputSize = params.outputSize;
    for (int i = 0; i < kLevelCount; ++i) values.levels[i] = params.levels[i];
    values.focusLoop = FocusLoopText(params);
    const std::string script = PaintingScript(values);

    // The endpoint, the cancel word and the script text are locals that param points to, so they
    // must live until RunPainter returns.
    platform::WindowEndpoint progress{&record, &ForwardProgress, &PostNowhere};
    int cancel = 0;  // a word of this run's own
    KaParam param{};
    param.hwnd = &progress;
    param.flags = kKaSendProgress;
    param.outWidth = static_cast<std::uint32_t>(app.outputWidth);
    param.outHeight = static_cast<std::uint32_t>(app.outputHeight);
    param.image = app.contextImage;
    // Skill 1 works from the context image itself, skill 2 from the separate analysis copy.
    param.AbstDib = skill == 1 ? app.contextImage : app.analysisCopy.get();
    param.Script = script.c_str();
    param.cancel = &cancel;
    param.message = kReplayProgressMessage;
    param.result = -9999;
    app.LoadPainterSkill(index, skill);
    // Only running out of memory keeps an error code of its own (-108); other failures are
    // answered as a cancel (-128).
    if (app.RunPainter(&param) != 1) return param.result == support::kOutOfMemory ? kFilterMemoryError : kFilterUserCanceled;
    // A painting the editor took only in part must not count as applied.
    return app.SaveImage() == 1 ? kFilterNoError : kFilterUserCanceled;
}

// The parameters take the settings of the dialog's accepted painting.
void KeepDialogSettings(const CMainApp& app, FilterParams& params) {
    // This is a catalogue index, not an ID, which is the form FinishFilter and a later replay
    // expect.
    params.painter = app.currentPainter;
    // With an empty catalogue there is no entry to index, so the earlier skill stays.
    if (app.painters.Count() > 0) params.skill = app.painters[app.currentPainter].skill;
    params.material = app.material;
    params.outputSize = app.outputSize;
    params.imageId = app.imageId;
    for (int i = 0; i < kLevelCount; ++i) params.levels[i] = app.levels[i];
    // Without focus points an empty text is stored, so text left in focusText is not recorded.
    SetFocusLoopText(params, app.focusCount > 0 ? app.focusText : std::string());
}

void StartFilter(CMainApp& app, FilterRecord& record, const FilterHandles& handles, std::int16_t& result) {
    FilterParams params;
    if (!InitFilterParams(record, handles) || !ReadParams(record, handles, params)) {
        result = kFilterMemoryError;
        return;
    }
    // Stored even when the start is refused, since the early return below writes the parameters
    // back.
    params.canRun = record.advanceState && record.displayPixels && !params.hostIsPremiere;
    // Fewer than three planes hold no colour picture to read.
    if (!params.canRun || record.planes < 3) {
        result = kFilterUserCanceled;
        WriteParams(record, handles, params);
        return;
    }
    // May replace settings in params; painterIsId then tells ReplayFilter whether painter holds an
    // ID or an index.
    const DescriptorRead read = ReadFilterDescriptor(record, handles, params);
    if (read.result != kFilterNoError) {
        result = read.result;
        WriteParams(record, handles, params);
        return;
    }
    record.inLoPlane = record.outLoPlane = 0;
    // The plane range is inclusive: four planes give 0 to 3, which Load counts as 3 - 0 + 1 = 4.
    record.inHiPlane = record.outHiPlane = static_cast<std::int16_t>(record.planes - 1);
    // Only the columns are fixed here; the link sets top and bottom strip by strip.
    for (FilterRect* rect : {&record.inRect, &record.outRect, &record.maskRect}) {
        rect->left = record.filterRect.left;
        rect->right = record.filterRect.right;
    }
    record.inputRate = record.maskRate = kFixedOne;

    try {
        auto link = std::make_unique<FilterImageLink>(record, params.rowsPerStrip, params.ignoreSelection != 0);
        if (app.BeginFromLink(kHostFilter, std::move(link)) != 1) {
            result = kFilterUserCanceled;
        } else if (params.showDialog) {
            // Cleared before the dialog runs, so a cancelled or failed dialog also leaves 0
            // behind. The parameters selector sets it to 1 again.
            params.showDialog = 0;
            if (app.RunMainDlg() <= 0)
                result = kFilterUserCanceled;
            else
                KeepDialogSettings(app, params);
        } else {
            result = ReplayFilter(app, record, params, read.painterIsId);
        }
    } catch (...) {
        // The exception ends here, so that the context is still closed and the parameters are
        // still written below.
        app.ShowError(support::CurrentFailureCode(kFilterStartFailure));
        result = kFilterUserCanceled;
    }
    // Closing has its own try block: a failure in it turns even a finished painting into a cancel,
    // but the rectangles are still emptied.
    try {
        app.CloseContext();
    } catch (...) {
        app.ShowError(support::CurrentFailureCode(kFilterStartFailure));
        result = kFilterUserCanceled;
    }
    // Empty rectangles end the editor's data transfer.
    record.inRect = record.outRect = record.maskRect = FilterRect{0, 0, 0, 0};
    WriteParams(record, handles, params);
}

void FinishFilter(CMainApp& app, FilterRecord& record, const FilterHandles& handles) {
    FilterParams params;
    // Without readable parameters nothing is recorded, and the result stays as LockFilterGlobals
    // set it.
    if (!ReadParams(record, handles, params)) return;
    // Outside a context the catalogue is read again for the painter's ID.
    const std::vector<int> ids = support::ScanPainters(app.moduleFolder, std::string()).Ids();
    WriteFilterDescriptor(record, handles, params, ids);
}

}  // namespace

void RunFilterSelector(CMainApp& app, std::int16_t selector, FilterRecord* record, std::intptr_t* data,
                       std::int16_t* result) noexcept {
    try {
        // Answered before the pointer checks, because the about box needs neither record nor data
        // word; *result is left untouched.
        if (selector == kSelectAbout) {
            app.Ui().RunAboutBox(app);
            return;
        }
        if (!record || !data || !result) {
            if (result) *result = kFilterMemoryError;
            return;
        }
        const FilterHandles handles(*record);
        // Also sets *result to kFilterNoError, so the cases below write it only to report a
        // failure.
        FilterHandle globals = LockFilterGlobals(*record, *data, result, handles);
        if (!globals) {
            *result = kFilterMemoryError;
            return;
        }
        switch (selector) {
            case kSelectParameters: {
                FilterParams params;
                if (!InitFilterParams(*record, handles) || !ReadParams(*record, handles, params)) {
                    *result = kFilterMemoryError;
                    break;
                }
                // The dialog does not open here; the request waits in the parameters until the
                // start selector reads it.
                params.showDialog = 1;
                WriteParams(*record, handles, params);
                break;
            }
            case kSelectPrepare: PrepareFilter(*record, handles, *result); break;
            case kSelectStart: StartFilter(app, *record, handles, *result); break;
            // Has no strips to handle, because StartFilter runs its whole transfer within one
            // call.
            case kSelectContinue: support::DebugMessage("DoContinue"); break;
            case kSelectFinish: FinishFilter(app, *record, handles); break;
            default: *result = kFilterBadSelector; break;
        }
        handles.Unlock(globals);
    } catch (...) {
        // The function is noexcept, so an exception leaving it would end the process; it becomes a
        // cancel instead.
        if (result) *result = kFilterUserCanceled;
    }
}

}  // namespace canvora::host::filter
