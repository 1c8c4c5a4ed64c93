/*
 * Runs one painting from the first checks to the cleanup, using a module loaded at run time.
 * PaintDocument saves undo, picks the picture to paint and the one to analyse, gets the module
 * path and script from MakeScript, fills a PaintBlock and calls Entry. While Entry runs, the
 * module reports through ProgressRelay, which forwards texts to the host; the cancel word is
 * shared by the relay, the dialog and the module. Cleanup rests on scope objects, so the
 * declaration order of the locals decides the release order on an early return.
 */
#include "launcher/core/painting_launch.h"

#include <atomic>
#include <memory>
#include <optional>

#include "imaging/scale/image_scale.h"
#include "launcher/core/launch_strings.h"
#include "launcher/core/module_identity.h"
#include "launcher/core/painter_skills.h"
#include "launcher/core/painting_geometry.h"
#include "launcher/core/painting_progress_text.h"
#include "platform/heap_trim.h"
#include "platform/loaded_module.h"
#include "records/paint_block.h"
#include "support/failure_code.h"
#include "support/settings/ini_file.h"

namespace canvora::launcher {

namespace {

using MainEntryFn = int (*)(PaintBlock*);
using PainterEntryFn = int (*)(KaParam*);

constexpr std::uint32_t kSendProgress = kKaSendProgress | 0x2;
// The module sends these back as wParam, and Send passes them to PaintingStatusText as running, so
// this one must be nonzero and the final one zero.
constexpr std::uintptr_t kRunningWParam = 1;
constexpr std::uintptr_t kFinalWParam = 0;
constexpr char kAgentSection[] = "AGENT";
constexpr char kCurrentPainterKey[] = "No";

// The window a module reports to: each report becomes the host's, and a
// failure inside one cancels the painting instead of unwinding through the
// module; it is raised again once Entry has returned.
struct ProgressRelay {
    PaintingHost& host;
    const BatchPainting* batch;
    int* cancel;
    std::optional<int> failure;

    static std::intptr_t Send(void* context, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) noexcept {
        auto* relay = static_cast<ProgressRelay*>(context);
        if (message != kPaintProgressMessage) return 0;
        try {
            const int percent = static_cast<int>(lParam);
            relay->host.ReportProgress(PaintingStatusText(relay->batch, static_cast<int>(wParam), percent), percent);
        } catch (...) {
            // Only the first failure is kept, as more reports may arrive before the module acts on
            // the cancel word.
            if (!relay->failure) relay->failure = support::CurrentFailureCode();
            std::atomic_ref<int>(*relay->cancel).store(1);
        }
        return 0;
    }
    // KaLaunch asks for sent reports; one posted would outlive the painting.
    static int Post(void*, std::uint32_t, std::uintptr_t, std::intptr_t) noexcept { return 0; }
};

// What every outcome ends with, in the design's order: the busy state and
// the toolbar last, after the heap is compacted.
class LaunchEnd {
public:
    explicit LaunchEnd(PaintingHost& host) : host_(host) {}
    ~LaunchEnd() {
        platform::CompactHeap();
        host_.SetBusy(false, 0);
        host_.EnableToolbar(true);
    }
    LaunchEnd(const LaunchEnd&) = delete;
    LaunchEnd& operator=(const LaunchEnd&) = delete;

private:
    PaintingHost& host_;
};

// Closes the progress dialog once, and only if it was opened, so the explicit Close and the
// destructor can both run.
class ProgressDialogScope {
public:
    explicit ProgressDialogScope(PaintingHost& host) : host_(host) {}
    ~ProgressDialogScope() { Close(); }
    ProgressDialogScope(const ProgressDialogScope&) = delete;
    ProgressDialogScope& operator=(const ProgressDialogScope&) = delete;
    void Open(const std::string& caption, int* cancel) {
        host_.OpenProgress(caption, cancel);
        // Set after the call, so an OpenProgress that throws is not followed by CloseProgress.
        open_ = true;
    }
    void Close() {
        if (open_) host_.CloseProgress();
        open_ = false;
    }

private:
    PaintingHost& host_;
    bool open_ = false;
};

// A new 24-bit picture in mode of size, or a failure raised.
std::unique_ptr<Image> NewPicture(int mode, PictureSize size) {
    auto picture = std::make_unique<Image>(mode);
    if (!picture->Create(size.width, size.height, 24)) support::RaiseFailure(support::kBadParameters);
    return picture;
}

}  // namespace

int PaintDocument(ImageDocument& document, PendingOverlay overlay, int painter, const PaintingSetup& setup,
                  PaintingHost& host) {
    // These refusals come before the toolbar, busy state, undo or picture is touched, so they need
    // no cleanup.
    if (overlay == PendingOverlay::kPaste) {
        host.ShowMessageId(strings::kPastePending);
        return 0;
    }
    if (overlay == PendingOverlay::kText) {
        host.ShowMessageId(strings::kTextPending);
        return 0;
    }
    support::PainterRegistry& registry = *setup.registry;
    // kHostRoute is -1, so with 5 painters the values -1 to 4 pass.
    if (painter >= registry.Count() || painter < kHostRoute) return 0;
    const bool hostRoute = painter == kHostRoute;

    host.RepaintNow();
    host.EnableToolbar(false);
    host.SetBusy(true, strings::kProcessing);
    // Declared before the copies, the module and the dialog, so it is destroyed after them: the
    // heap is compacted once their memory is free, on early returns and exceptions too.
    const LaunchEnd end(host);
    if (setup.paintFromScratch) document.PrepareFromScratch();
    // Saving undo before PrepareFromScratch would make undo return the unprepared picture.
    document.SaveUndo();

    // The picture painted: the document's own, or a copy of the selection.
    const int width = document.Width(), height = document.Height();
    Image& current = document.CurrentImage();
    const ImageRect selection = document.Selection();
    const bool partial = !IsWholePicture(selection, width, height);
    const ImageRect block = StoredRowsRect(selection, height);
    std::unique_ptr<Image> selectionCopy;
    if (partial) {
        selectionCopy = NewPicture(current.storageMode, {selection.Width(), selection.Height()});
        // The document's picture is the source here, so block is the last argument; the copy back
        // after Entry has it third, as the destination.
        if (!IMAGE_CopyRect(selectionCopy.get(), &current, nullptr, &block)) return 0;
    }
    Image* painted = partial ? selectionCopy.get() : &current;

    // A skill-2 module analyses a reduced copy; a skill-1 module the picture.
    std::unique_ptr<Image> analysisCopy;
    Image* analysis = nullptr;
    if (!hostRoute) {
        const support::Painter& p = registry[painter];
        // MakeScript makes the same EffectiveSkill call, so the analysis picture matches the
        // generation of the module that gets loaded.
        if (EffectiveSkill(p.skill, p.presence) == 1) {
            analysis = painted;
        } else {
            analysisCopy = NewPicture(VMEM_VIRTUAL, AnalysisCopySize(painted->width, painted->height));
            if (!IMAGE_Scale(analysisCopy.get(), painted, nullptr, nullptr, 0, 0)) return 0;
            analysis = analysisCopy.get();
        }
    }
    // The identifier belongs to the reduced copy; a skill-1 painting and the host route pass 0.
    const int imageId = analysisCopy && setup.getImageId ? setup.getImageId(analysisCopy.get()) : 0;
    const PaintingScript script =
        MakeScript(painter, registry, setup.mainDllPath, setup.mainIniPath, setup.batch, imageId);

    platform::LoadedModule module;
    if (!module.Open(script.modulePath)) {
        host.ShowMessageId(strings::kCannotStartPainter);
        return 0;
    }
    if (!hostRoute && !CheckModuleIdentity(module)) return 0;

    ProgressDialogScope dialog(host);
    // Cleared before the dialog opens: a leftover cancel would stop this painting, and clearing
    // later could lose an early press.
    std::atomic_ref<int>(*setup.cancel).store(0);
    // The host route and background batches get no progress dialog, and their busy state ends
    // before Entry is called.
    if (hostRoute || (setup.batch && setup.batch->inBackground))
        host.SetBusy(false, 0);
    else
        dialog.Open(ProgressCaption(registry[painter].name, script.settingsName), setup.cancel);

    int result = 0;
    ProgressRelay relay{host, setup.batch, setup.cancel, std::nullopt};
    // The endpoint points to relay on this stack frame, so both must live until Entry has
    // returned.
    platform::WindowEndpoint window{&relay, &ProgressRelay::Send, &ProgressRelay::Post};
    void* entry = module.Symbol("Entry");
    if (!entry) {
        host.ShowMessageId(strings::kCannotStartPainter);
    } else {
        PaintBlock paintBlock{};
        KaParam& param = paintBlock.param;
        param.hwnd = &window;
        param.flags = kSendProgress;
        param.outWidth = static_cast<std::uint32_t>(width);
        param.outHeight = static_cast<std::uint32_t>(height);
        param.image = painted;
        param.AbstDib = analysis;
        param.Script = script.script.c_str();
        param.cancel = setup.cancel;
        param.message = kPaintProgressMessage;
        param.progressWParam = kRunningWParam;
        param.finalWParam = kFinalWParam;
        // For a whole picture the rectangle stays all zero from the initialisation above.
        if (partial) {
            paintBlock.left = block.left;
            paintBlock.top = block.top;
            paintBlock.right = block.right;
            paintBlock.bottom = block.bottom;
        }
        // The two routes have different Entry signatures: the host takes the whole block, a
        // painter module only its param.
        result = hostRoute ? reinterpret_cast<MainEntryFn>(entry)(&paintBlock)
                           : reinterpret_cast<PainterEntryFn>(entry)(&param);
        // Only an accepted painting goes back: a failed one may be half done.
        if (result == 1 && partial && !IMAGE_CopyRect(&current, selectionCopy.get(), &block, nullptr)) result = 0;
        // The skills are read again whatever Entry returned, as the host may have changed them in
        // Main.ini.
        if (hostRoute) ReadPainterSkills(registry, support::IniFile(setup.mainIniPath));
    }
    dialog.Close();
    // The module is unloaded before the copies are freed, because it was given pointers to them.
    module.Close();
    analysisCopy.reset();
    selectionCopy.reset();

    if (result == 1) {
        // The current painter travels in opposite directions: the host route reads the index from
        // Main.ini and clamps it to the registry, a direct painting writes its own.
        support::IniFile mainIni(setup.mainIniPath);
        if (hostRoute)
            *setup.currentPainter = registry.ClampIndex(mainIni.GetInt(kAgentSection, kCurrentPainterKey, 0));
        else
            mainIni.WriteInt(kAgentSection, kCurrentPainterKey, painter);
        document.CheckImage();
        document.SetModified();
        document.PaintedMark() = 1;
        host.ShowPainted();
    }
    // Raised only after unloading and after the result is applied, so a document accepted with 1
    // is already marked as painted when the caller sees the failure.
    if (relay.failure) support::RaiseFailure(*relay.failure);
    return result;
}

}  // namespace canvora::launcher
