// The runs of the main painting dialog without its window: previews, the
// full painting, OK and Cancel, and the commands that change what a preview
// depends on. The window (a Qt dialog, or a test) shows what this decides
// and delivers the worker's messages back on its own thread.
//
// Run states: idle (PreviewDone tells whether the frame shows a finished
// preview), preview running, full painting pending (OK pressed) or running.
// Every change that a run depends on stops the worker first, and only the
// user-interface thread starts one. A run counts as done only when the
// module painted: a failed preview leaves no preview to paint from and never
// marks the analysis cache valid; a failed full painting returns to idle with
// the buttons restored, as after Cancel, instead of ending the dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/core/main_app.h"
#include "imaging/image.h"
#include "platform/window_endpoint.h"
#include "records/ka_param.h"

namespace canvora::host {

// What the runs ask of their window.
class MainRunsWindow {
public:
    virtual ~MainRunsWindow() = default;
    // Queue (message, lParam) to be handed to MainDialogRuns::OnMessage on the
    // user-interface thread. Called from any thread (the worker too).
    virtual void Post(std::uint32_t message, std::intptr_t lParam) = 0;
    // The full painting starts after this delay (the OK button's pause):
    // then the window posts the start message.
    virtual void SchedulePaintingStart(int milliseconds) = 0;
    // Drops a scheduled start that has not come yet (Cancel in the pause).
    virtual void CancelPaintingStart() = 0;
    // The buttons: the choosers and OK by enable, Cancel shown while painting.
    virtual void EnableButtons(bool enable, bool painting) = 0;
    // The preview frame, the text line or the whole window changed.
    virtual void Redraw() = 0;
    // The dialog ends: 1 OK (after a painted full painting), 0 cancel.
    virtual void EndDialog(int result) = 0;
};

class MainDialogRuns {
public:
    static constexpr std::intptr_t kStartRun = 0;
    static constexpr int kPaintingDelayMs = 500;

    MainDialogRuns(CMainApp& app, MainRunsWindow& window);
    // The worker never outlives the pictures it paints into.
    ~MainDialogRuns();
    MainDialogRuns(const MainDialogRuns&) = delete;
    MainDialogRuns& operator=(const MainDialogRuns&) = delete;

    // The preview pictures at the preview frame's size, the source scaled
    // from the context picture. Stops the worker first: it may paint into
    // the work picture being replaced. 0 for a size below 1.
    int SetPreviewSize(int width, int height);
    // The window is ready for runs (the scene is shown).
    void SetSceneShown(bool shown) { sceneShown_ = shown; }

    // A new preview of the current settings.
    void RequestPreview();
    // A message the window queued: the worker's end word or the start, and
    // the full painting's progress.
    void OnMessage(std::uint32_t message, std::intptr_t lParam);

    // OK: the full painting, only after a finished preview. True when it starts.
    bool Ok();
    // The Cancel button during the full painting: stops it; the dialog stays.
    void CancelPainting();
    // Esc or the close box: stops the worker (the full painting too, its
    // buttons restored: it never ends as painted), drops the current
    // painter's unsaved skill choice and ends the dialog with 0 (ignored
    // while cancelling).
    void Cancel();
    // The dialog is going: the worker is stopped and waited for.
    void Finish();
    // A chooser takes the worker: the run going is stopped and given up
    // (the preview then is not done; the caller asks for it again).
    void Pause() { Stop(); }

    // Commands. Each does nothing for the value already current (no write,
    // no preview) and returns whether it changed something.
    bool SelectPainter(int index);
    // The painter chooser ended with a choice (the context's painter and its
    // settings): the swatch and a new preview, also for the same painter,
    // whose skill may have changed.
    void PainterChosen();
    // The painter chooser closed: accepted with a choice (as PainterChosen),
    // or without one after its skill items changed the current painter's
    // skill from skillAtOpen (a new preview with the other module). True
    // when a new preview was asked for.
    bool PainterChooserClosed(bool accepted, int skillAtOpen);
    // The adjust dialog ended with OK: the painter's settings are written,
    // then as after the painter chooser.
    void Adjusted();
    bool SelectMaterial(int index);
    bool SetLevel(int level, int value);
    bool SetSkill(int skill);
    // The swatch of the current material, painted by base after the worker
    // stopped (base takes no locks).
    void ShowMaterial();

    // The mouse over control id (0: over the dialog elsewhere): its hover
    // text in the text line, 300 to 302 over the choosers' buttons, 305 over
    // OK, 304 over Cancel (set once until the mouse was over another
    // control, so the painting's progress shows again after a move);
    // elsewhere the text goes. Nothing changes while cancelling. True when
    // the text changed.
    bool HoverOver(int controlId);

    // What the window shows.
    bool Running() const { return running_; }
    bool FullPainting() const { return fullPainting_; }
    bool PreviewDone() const { return previewDone_; }
    bool Cancelling() const { return cancelling_; }
    // The picture for the preview frame: the mosaic while painting, the
    // finished preview, else the swatch.
    const Image& FramePicture() const;
    const Image& Swatch() const { return swatch_; }
    const std::string& ProgressText() const { return progressText_; }
    const std::string& StatusText() const { return statusText_; }
    platform::WindowEndpoint* Endpoint() { return &endpoint_; }

private:
    void Stop();
    void StartRun();
    void OnRunEnd(std::intptr_t word);
    void OnProgress(int percent);
    void SavePainter();
    static int PostFromRun(void* self, std::uint32_t message, std::uintptr_t, std::intptr_t lParam);
    static std::intptr_t SendFromRun(void* self, std::uint32_t message, std::uintptr_t, std::intptr_t lParam);

    CMainApp& app_;
    MainRunsWindow& window_;
    platform::WindowEndpoint endpoint_{this, &SendFromRun, &PostFromRun};
    Image previewSource_{VMEM_VIRTUAL};
    Image previewShown_{VMEM_VIRTUAL};
    Image previewWork_{VMEM_VIRTUAL};
    Image mosaic_{VMEM_VIRTUAL};
    Image swatch_{VMEM_VIRTUAL};
    KaParam param_{};
    std::string script_;
    int runSkill_ = 2;
    std::uint32_t lastRun_ = 0;    // the number given to the last run started
    std::uint32_t awaitedRun_ = 0;  // the run whose end word counts (0: none)
    int mosaicLevel_ = -1;
    bool running_ = false;
    bool fullPainting_ = false;
    bool previewDone_ = false;
    bool sceneShown_ = false;
    bool cancelling_ = false;
    bool hoverLatched_ = false;
    std::string progressText_;
    std::string statusText_;
};

}  // namespace canvora::host
