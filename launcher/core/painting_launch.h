// Painting a document's picture, on the calling (user-interface) thread:
// either through the painting host Main.dll, which shows its own dialogs
// (kHostRoute), or straight with a painter module of the registry, with
// KaLaunch's own progress dialog. Both hand the module a PaintBlock: the
// document's picture or a copy of its selection, the analysis copy, the
// script and the cancel word, with progress sent back as message 0x464.
//
// One call is one lifecycle: the module is loaded by absolute path, Entry
// is called at most once, and whatever happens (a refusal, a failure
// raised on the way, a cancelled or failed painting) the progress dialog
// closes, the module is unloaded, the copies are freed, the heap is
// compacted and the busy state and the toolbar come back. Undo brings back
// the picture as the painter got it. Only a result of 1 changes the
// document: the selection copy goes back, the document is marked modified
// and painted, and the current painter is taken from (host) or written to
// (direct) Main.ini.
#pragma once

#include <cstdint>
#include <string>

#include "base/base_api.h"
#include "launcher/core/batch_painting.h"
#include "launcher/core/image_document.h"
#include "support/settings/painter_registry.h"
#include "launcher/core/painting_script.h"

namespace canvora::launcher {

inline constexpr std::uint32_t kPaintProgressMessage = 0x464;

// A document window's overlay: a paste or a text insertion not yet confirmed.
enum class PendingOverlay { kNone = 0, kPaste = 1, kText = 2 };

// What the windows do for a painting.
class PaintingHost {
public:
    virtual ~PaintingHost() = default;
    // The main window repainted at once, before a long call.
    virtual void RepaintNow() = 0;
    virtual void EnableToolbar(bool enabled) = 0;
    // As DocumentHost::SetBusy: the wait cursor and a status text, or neither.
    virtual void SetBusy(bool busy, int stringId) = 0;
    virtual void ShowMessageId(int id) = 0;
    // The progress dialog with caption; its Cancel and Esc set *cancel.
    virtual void OpenProgress(const std::string& caption, int* cancel) = 0;
    virtual void CloseProgress() = 0;
    // One progress report (percent 0..100): statusText into the status bar's
    // first pane, the dialog's bar and text, and the user's pending input
    // (Esc anywhere cancels). Runs nested inside the module's Entry.
    virtual void ReportProgress(const std::string& statusText, int percent) = 0;
    // The document was painted: its view shows the new picture and status.
    virtual void ShowPainted() = 0;
};

// What the application holds for every painting.
struct PaintingSetup {
    support::PainterRegistry* registry = nullptr;
    int* currentPainter = nullptr;  // the application's current painter index
    std::string mainDllPath;
    std::string mainIniPath;
    GetImageIDFn getImageId = nullptr;  // base's; null when base is missing
    bool paintFromScratch = true;       // [AGENT] MODE
    const BatchPainting* batch = nullptr;
    int* cancel = nullptr;  // the view's cancel word, cleared before Entry
};

// Paints painter's way (kHostRoute or a registry index) and returns what
// Entry returned (1 painted or accepted), 0 when Entry was not called: a
// pending overlay (message 3101 or 3102), an index outside the registry
// (silently), a module that cannot be loaded or has no Entry (3103), a
// module without the identification text (silently). Failures raised on
// the way (-1 when memory runs out) reach the caller after the cleanup.
int PaintDocument(ImageDocument& document, PendingOverlay overlay, int painter, const PaintingSetup& setup,
                  PaintingHost& host);

}  // namespace canvora::launcher
