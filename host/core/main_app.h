// main's application object and its painting context. Every call into main
// (Entry from KaLaunch, the image editor's filter entry, the row-callback
// entry) opens one context, runs the modal main dialog and closes the context
// before it returns; nothing of a context outlives its call but Main.ini and
// the files in the per-user data folder.
//
// A context binds Base.dl, makes the data folder's files, reads the painter
// catalogue (*.kai beside main), the material and output-size lists and the
// settings, and builds the analysis copy of the picture. The dialogs read and
// change the fields below directly, on the user-interface thread; a worker
// (worker_slot.h) reads them and changes only the stop and idle words, the
// images its record names and whether the context picture was painted.
//
// Failures: integer codes are raised as KaFailure, std::bad_alloc counts as
// -1 and anything else gets main's own code (-100 while a context opens,
// -101 while the dialog runs, -102 while a painter runs). main installs no
// process-wide allocation handler.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/base_api.h"
#include "host/core/host_ui.h"
#include "host/core/image_link.h"
#include "host/core/painting_script.h"
#include "host/core/worker_slot.h"
#include "imaging/image.h"
#include "platform/loaded_module.h"
#include "records/focus_spot.h"
#include "records/ka_param.h"
#include "support/settings/painter_registry.h"

namespace canvora::host {

enum HostMode : int {
    kHostEntry = 0,   // Entry: KaLaunch's picture, painted in place
    kHostFilter = 1,  // the image editor's filter entry
    kHostRows = 2,    // the row-callback filter entry
};

inline constexpr int kMaxListEntries = 32;  // the material and output-size tables
inline constexpr std::size_t kAnalysisCacheBytes = 489600;
inline constexpr int kDefaultMaxPixels = 1000000;

using PainterEntryFn = int (*)(KaParam*);

// What Main.ini keeps per painter besides its skill.
struct PainterSettings {
    Levels levels{50, 50, 50, 50, 50, 50};
    int material = 0;
    int outputSize = 1;
};

class CMainApp {
public:
    // main lives in moduleFolder (Base.dl, the painters and their *.kai
    // files beside it); ui shows its windows.
    CMainApp(std::string moduleFolder, std::unique_ptr<HostUi> ui);
    // Stops the worker and closes a context left open.
    ~CMainApp();
    CMainApp(const CMainApp&) = delete;
    CMainApp& operator=(const CMainApp&) = delete;

    // ---- Openers and the context (main_app.cpp)
    // KaLaunch's call: the record's picture (painted in place) and output
    // size. 1 when the context is open; 0 without a picture of positive size
    // (no message) or when it could not open (after its message).
    int BeginFromParam(const KaParam* record);
    // An image editor's call (host mode 1 or 2): the picture read through
    // link into a context picture of main's own. As BeginFromParam.
    int BeginFromLink(HostMode mode, std::unique_ptr<ImageLink> link);
    // The steps of opening: 1 when ready, 0 when Base.dl is missing or lacks
    // one of its eleven functions ("Base.dl Malfunction."). Raises.
    int OpenContext();
    // The modal main dialog: 1 ended with OK, 0 otherwise; a raised code is
    // shown and returned; any other failure shows -101 and gives -999. After
    // OK the painting goes back to the image editor, on this thread.
    int RunMainDlg();
    // Stops the worker, writes Main.ini (when opening got as far as its
    // path) and releases everything of the context.
    void CloseContext();
    // The analysis copy and the picture identifier; the focus points kept in
    // Main.ini come back when they belong to this picture. Returns 1.
    int MakeConstDib();
    // The catalogue from the *.kai files beside main.
    void ScanPainters();
    // The material and output-size names from base, at most 32 of each.
    void LoadBaseLists();

    // ---- Settings files (painting_settings.cpp)
    void LoadMainIni(const std::string& path);
    void SaveMainIni(const std::string& path);
    void LoadPainterSettings(const std::string& path);
    // Painter index's section of Main.ini (a painter chooser's card), the
    // indices held to their tables.
    PainterSettings ReadPainterSettings(const std::string& path, int index) const;
    void SavePainterSettings(const std::string& path);
    void LoadOrderFile(const std::string& path);
    void SaveOrderFile(const std::string& path);

    // ---- Painter modules and runs (painter_runs.cpp)
    // Loads the module of painter index (clamped) for its skill, unless it is
    // the one loaded; 1 when loaded (or asked before), 0 when not. A module
    // about to be freed is never running: the worker is stopped first.
    int LoadPainter(int index);
    // The same for a given skill (1: the .ka1 module, else the .ka2).
    int LoadPainterSkill(int index, int skill);
    // One run of the loaded module's Entry on the calling thread; 1 painted,
    // 0 otherwise (after its message). It never clears the record's cancel
    // word: a worker's is the stop word, cleared only by the starter, and a
    // run made at once (no worker) gives the record a cancel word of its own.
    // A code caught from the module is stored in the record's result word.
    int RunPainter(KaParam* record);
    // When the worker posts its end message (WM_USER+201): every dialog's run
    // posts it, a painter chooser's card only when it was not stopped.
    enum class WorkerEnd {
        kCard,     // painter chooser
        kMain,     // main dialog
        kAdjust,   // adjust dialog
    };
    // The end word (lParam) tells a painted run from a stopped and a failed
    // one, so a failure never counts as painted (nor ends a dialog as
    // painted), and carries the number the dialog gave the run (never 0,
    // which is the start word), so the end of a run the dialog gave up is
    // told from the end of the run it waits for.
    static constexpr std::intptr_t kRunPainted = 1;
    static constexpr std::intptr_t kRunStopped = 2;
    static constexpr std::intptr_t kRunFailed = 3;
    static constexpr std::intptr_t EndWord(std::uint32_t run, std::intptr_t code) {
        return static_cast<std::intptr_t>(run) << 2 | code;
    }
    static constexpr std::uint32_t RunOfEndWord(std::intptr_t word) { return static_cast<std::uint32_t>(word >> 2); }
    static constexpr std::intptr_t CodeOfEndWord(std::intptr_t word) { return word & 3; }
    static constexpr std::uint32_t kWorkerDoneMessage = 0x4C9;      // WM_USER+201
    static constexpr std::uint32_t kPaintingProgressMessage = 0x4C8;  // WM_USER+200
    // Starts a painter run of record on the worker (the starter of
    // worker_slot.h with a copy of record taken now); settleMs is the
    // worker's first sleep (the adjust dialog's is 100); run is the
    // dialog's number for it (EndWord).
    void StartPainterRun(const KaParam& record, WorkerEnd end, int settleMs = 10,
                         const std::function<void()>& onFirstWait = {}, std::uint32_t run = 0);
    // The script of the current settings for painter index.
    std::string BuildScript(int index) const;
    // Picture in and out for the image editors: 1 in host mode 0 (nothing to
    // do), the link's answer in modes 1 and 2; any other mode "Bad Mode".
    int LoadImage();
    int SaveImage();
    WorkerSlot& Worker() { return worker_; }
    // Whether the last run on the context picture painted it.
    bool ContextPainted() const { return contextPainted_.load(); }

    // ---- Messages and windows
    HostUi& Ui() { return *ui_; }
    void ShowMessage(const std::string& text) const;
    void ShowError(int code) const;

    // ---- The context, as the dialogs read and change it
    HostMode hostMode = kHostEntry;
    std::string moduleFolder;  // main's folder
    std::string dataFolder;    // the per-user data folder (of Main.ini)
    std::string imageFolder;   // where the settings-file dialogs start
    std::string basePath;      // <module folder>/Base.dl
    std::string mainIniPath;   // empty until a context has found it
    support::PainterRegistry painters;  // IDs, skills, module presence, names, paths
    int currentPainter = 0;    // catalogue index, never below 0
    std::vector<std::string> outputSizeNames;
    int outputSize = 1;
    std::vector<std::string> materialNames;
    std::vector<std::string> materialDescriptions;
    int material = 0;
    Levels levels{50, 50, 50, 50, 50, 50};
    int focusCount = 0;        // 0..8
    int detailMode = 0;
    std::array<FocusSpot, kMaxFocusSpots> focusSpots{};  // in analysis-copy pixels
    std::string focusText;     // the same points as FocusLoop text
    Image* contextImage = nullptr;           // the picture being painted
    std::unique_ptr<Image> analysisCopy;     // ConstDib
    std::unique_ptr<Image> alphaImage;       // host mode 1 with transparency
    std::vector<std::uint8_t> analysisCache;  // kAnalysisCacheBytes while a context is open
    bool cacheValid = false;
    int maxPixels = kDefaultMaxPixels;
    int outputWidth = 0, outputHeight = 0;
    int imageWidth = 0, imageHeight = 0;
    int analysisWidth = 0, analysisHeight = 0;
    int storedFocusWidth = 0, storedFocusHeight = 0, storedFocusId = 0;
    int imageId = 0;
    HostBaseFunctions base;  // bound while a context is open

    // Tests count the system loader's calls for painter modules here.
    std::function<void(const std::string& path)> onPainterModuleOpen;

private:
    int BeginWith(const std::function<int()>& open);
    void FreePainterModule();

    std::unique_ptr<HostUi> ui_;
    std::unique_ptr<ImageLink> link_;
    std::unique_ptr<Image> ownImage_;  // the context picture in host modes 1 and 2
    platform::LoadedModule baseModule_;
    platform::LoadedModule painterModule_;
    PainterEntryFn painterEntry_ = nullptr;
    int loadedPainter_ = -1;
    int loadedSkill_ = -1;
    WorkerSlot worker_;
    std::atomic<bool> contextPainted_{false};
    bool windowsOpen_ = false;
};

}  // namespace canvora::host
