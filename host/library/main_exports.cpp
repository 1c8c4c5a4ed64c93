// Main.dll's exports: every entry into main in one file, each one a guard
// around the one application object, made on the first call and kept until
// main is unloaded. Nothing raised leaves an export.
#include <cstdint>
#include <memory>

#include "host/core/host_messages.h"
#include "host/core/host_ui.h"
#include "host/core/main_app.h"
#include "host/filter/filter_entry.h"
#include "host/rows/row_filter.h"
#include "platform/export.h"
#include "platform/program_folder.h"
#include "records/ka_param.h"

namespace {

canvora::host::CMainApp& App() {
    static canvora::host::CMainApp app(
        canvora::platform::FolderOfAddress(reinterpret_cast<const void*>(&App)), canvora::host::MakeHostUi());
    return app;
}

}  // namespace

extern "C" {

// KaLaunch's painting: a KaParam or a PaintBlock, of which main reads the
// window, the output size and the picture, and writes nothing.
CANVORA_EXPORT int Entry(KaParam* param) {
    try {
        canvora::host::CMainApp& app = App();
        const int result = app.BeginFromParam(param) == 1 ? app.RunMainDlg() : canvora::host::kNoContext;
        app.CloseContext();
        return result;
    } catch (...) {
        return canvora::host::kNoContext;
    }
}

// The image editor's filter entry.
CANVORA_EXPORT void ENTRYPOINT(std::int16_t selector, canvora::host::filter::FilterRecord* record,
                               std::intptr_t* data, std::int16_t* result) {
    try {
        canvora::host::filter::RunFilterSelector(App(), selector, record, data, result);
    } catch (...) {
        if (result) *result = canvora::host::filter::kFilterUserCanceled;
    }
}

// The row-callback editor's filter entry, its title and its options.
CANVORA_EXPORT int FilterProc(void*, canvora::host::rows::LineImageInfo* info,
                              canvora::host::rows::LineProcCell* put, canvora::host::rows::LineProcCell* get) {
    try {
        return canvora::host::rows::RunRowFilter(App(), info, put, get);
    } catch (...) {
        return 0;
    }
}

CANVORA_EXPORT int FilterGetTitle(void*, char* title, int* first, int* second) {
    return canvora::host::rows::RowFilterTitle(title, first, second);
}

CANVORA_EXPORT int FilterOption() { return 0; }

}  // extern "C"
