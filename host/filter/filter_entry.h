// main as a filter of an image editor: the work of one call of the entry
// point (ENTRYPOINT). The editor calls parameters (when it keeps no
// parameters handle yet), prepare, start and, after a good start, finish for
// each application of the filter; a painting context exists only inside
// start, with the main dialog, or, when the editor replays recorded settings,
// without one on the editor's thread.
#pragma once

#include <cstdint>

#include "host/filter/filter_record.h"

namespace canvora::host {
class CMainApp;
}

namespace canvora::host::filter {

// What the plug-in keeps in the handle in the editor's data word.
struct FilterGlobals {
    std::int16_t* result;
    FilterRecord* record;
};

// The progress message a run without dialog sends, forwarded to the editor
// as (percent, 100).
inline constexpr std::uint32_t kReplayProgressMessage = 0x464;  // WM_USER+100

// One call: the selector's work, its answer in *result. Nothing is raised.
void RunFilterSelector(CMainApp& app, std::int16_t selector, FilterRecord* record, std::intptr_t* data,
                       std::int16_t* result) noexcept;

}  // namespace canvora::host::filter
