/*
 * Runs the main dialog's previews and its full painting, one at a time, on the app's worker. A
 * changed setting stops the worker, is written to the shared app and leads to RequestPreview,
 * which posts a start word. OnMessage starts the run and later accepts only the end word that
 * carries the awaited number. Ok sets fullPainting_, which makes StartRun work on the context
 * picture at the output size and makes a painted end close the dialog. The setters stop the worker
 * before they change what a run may be using.
 */
#include "host/dialogs/main_runs.h"

#include <algorithm>

#include "host/dialogs/dialog_strings.h"
#include "host/dialogs/preview_record.h"
#include "host/layout/picture_edges.h"
#include "host/layout/progress_mosaic.h"
#include "imaging/scale/image_scale.h"
#include "support/settings/ini_file.h"

namespace canvora::host {

MainDialogRuns::MainDialogRuns(CMainApp& app, MainRunsWindow& window) : app_(app), window_(window) {}

MainDialogRuns::~MainDialogRuns() { Stop(); }

void MainDialogRuns::Stop() {
    app_.Worker().Stop();
    // What follows the stopped run is decided by the caller: its end word,
    // still queued, is old news.
    awaitedRun_ = 0;
    // fullPainting_ is left alone: OnMessage calls Stop just before StartRun reads it, and
    // CancelPainting tests it afterwards.
    running_ = false;
}

// Drops the finished preview, so Ok refuses until a new one has been painted at this size.
int MainDialogRuns::SetPreviewSize(int width, int height) {
    if (width < 1 || height < 1 || !app_.contextImage) return 0;
    Stop();
    running_ = false;
    previewDone_ = false;
    for (Image* picture : {&previewSource_, &previewShown_, &previewWork_, &mosaic_, &swatch_})
        if (!picture->Create(width, height, 24)) return 0;
    // White until ShowMaterial paints the material into it.
    swatch_.Fill(255, 255, 255);
    (void)IMAGE_Scale(&previewSource_, app_.contextImage, nullptr, nullptr, 0, 0);
    previewShown_.Copy(&previewSource_);
    return 1;
}

// Clearing previewDone_ blocks Ok and puts the swatch in the frame until the new preview is
// painted.
void MainDialogRuns::RequestPreview() {
    previewDone_ = false;
    Stop();
    if (previewSource_.valid) previewShown_.Copy(&previewSource_);
    window_.Redraw();
    window_.Post(CMainApp::kWorkerDoneMessage, kStartRun);
}

void MainDialogRuns::OnMessage(std::uint32_t message, std::intptr_t lParam) {
    if (message == CMainApp::kPaintingProgressMessage) {
        OnProgress(static_cast<int>(lParam));
        return;
    }
    if (message != CMainApp::kWorkerDoneMessage) return;
    if (lParam == kStartRun) {
        // Waits for the old run here, where AdjustRuns would leave a restart pending. Of several
        // queued starts, the last one's run remains.
        Stop();
        StartRun();
        return;
    }
    // Only the run waited for ends a run: an older one's end may come after
    // a newer run started, or after OK started the full painting.
    const std::uint32_t run = CMainApp::RunOfEndWord(lParam);
    if (run == 0 || run != awaitedRun_) return;
    // Joins the thread before OnRunEnd copies the picture, and clears awaitedRun_ so that this end
    // is taken once.
    Stop();
    OnRunEnd(CMainApp::CodeOfEndWord(lParam));
}

void MainDialogRuns::StartRun() {
    if (!previewWork_.valid || app_.painters.Count() == 0) return;
    const int painter = app_.painters.ClampIndex(app_.currentPainter);
    runSkill_ = app_.painters[painter].skill;
    app_.LoadPainter(painter);
    // The painter starts from the unpainted picture, never the shown one (bevelled).
    if (!fullPainting_) previewWork_.Copy(&previewSource_);
    script_ = app_.BuildScript(painter);
    param_ = PreviewRecord(app_, previewWork_, runSkill_, script_, &endpoint_);
    // The painting reuses the preview's record and replaces the size, picture and message, so it
    // works on contextImage instead of previewWork_ and its progress reaches OnProgress.
    if (fullPainting_) {
        param_.outWidth = static_cast<std::uint32_t>(app_.outputWidth);
        param_.outHeight = static_cast<std::uint32_t>(app_.outputHeight);
        param_.image = app_.contextImage;
        param_.message = CMainApp::kPaintingProgressMessage;
        mosaicLevel_ = -1;
    }
    running_ = true;
    // Skips 0 on wrapping, since OnMessage takes 0 as no run.
    if (++lastRun_ == 0) ++lastRun_;
    awaitedRun_ = lastRun_;
    app_.StartPainterRun(param_, CMainApp::WorkerEnd::kMain, 10, {}, awaitedRun_);
}

// Expects the worker to be stopped. CancelPainting calls it directly, because its own Stop has
// already made the real end word stale.
void MainDialogRuns::OnRunEnd(std::intptr_t word) {
    running_ = false;
    if (fullPainting_) {
        if (word == CMainApp::kRunPainted) {
            window_.Redraw();
            window_.EndDialog(1);
            return;
        }
        // Stopped or failed: back to idle with the buttons, as after Cancel.
        fullPainting_ = false;
        progressText_.clear();
        window_.EnableButtons(true, false);
        window_.Redraw();
        return;
    }
    if (word == CMainApp::kRunPainted) {
        previewShown_.Copy(&previewWork_);
        // The finished preview stands out as a raised tile.
        BevelEdges(previewShown_, 3, 100);
        // Unlocks Ok and lets FramePicture show the painted preview; a stopped or failed preview
        // does not get here.
        previewDone_ = true;
    }
    NoteAnalysisStored(app_, param_, runSkill_, word);
    window_.Redraw();
}

void MainDialogRuns::OnProgress(int percent) {
    // Progress still queued after a cancel is dropped here.
    if (!fullPainting_) return;
    percent = std::clamp(percent, 0, 100);
    progressText_ = FormatDialogString(325, percent);
    statusText_.clear();
    // -1 stands for no level built, so a report of 0 percent rebuilds the mosaic.
    if (percent == 0) mosaicLevel_ = -1;
    const int level = MosaicLevel(percent);
    // The mosaic is rebuilt only when its level changes; in between, just the text moves on.
    if (level != mosaicLevel_) {
        mosaicLevel_ = level;
        BuildMosaic(previewShown_, mosaic_, level);
    }
    window_.Redraw();
}

bool MainDialogRuns::Ok() {
    if (!previewDone_ || !sceneShown_ || fullPainting_) return false;
    Stop();
    SavePainter();
    window_.EnableButtons(false, true);
    fullPainting_ = true;
    mosaicLevel_ = -1;
    // The frame shows mosaic_ as soon as fullPainting_ is set, so level 0 is built now to fill the
    // delay before the painting starts.
    BuildMosaic(previewShown_, mosaic_, 0);
    window_.SchedulePaintingStart(kPaintingDelayMs);
    return true;
}

// cancelling_ turns away a nested call made while this one waits, and keeps HoverOver from
// replacing the stopping text.
void MainDialogRuns::CancelPainting() {
    if (cancelling_) return;
    cancelling_ = true;
    // The start still pending would paint what Cancel just dropped.
    window_.CancelPaintingStart();
    statusText_ = DialogString(324);
    // Asked for before Stop, which blocks this thread until the worker ends.
    window_.Redraw();
    Stop();
    statusText_.clear();
    cancelling_ = false;
    // Running or still pending, the painting ends here.
    if (fullPainting_) OnRunEnd(CMainApp::kRunStopped);
}

void MainDialogRuns::Cancel() {
    if (cancelling_) return;
    cancelling_ = true;
    window_.CancelPaintingStart();
    statusText_ = DialogString(324);
    window_.Redraw();
    Stop();
    if (app_.painters.Count() > 0 && !app_.mainIniPath.empty()) {
        const support::IniFile ini(app_.mainIniPath);
        const int painter = app_.painters.ClampIndex(app_.currentPainter);
        // Takes back a skill that was tried but not stored, by reading the painter's entry in the
        // ini file again.
        app_.painters.SetSkill(painter, ini.GetInt(app_.painters[painter].name, "Skill", support::kDefaultSkill));
    }
    running_ = false;
    if (fullPainting_) {
        fullPainting_ = false;
        progressText_.clear();
        window_.EnableButtons(true, false);
    }
    statusText_.clear();
    cancelling_ = false;
    // 0 tells a cancelled dialog from a finished painting, which ends with 1 in OnRunEnd.
    window_.EndDialog(0);
}

void MainDialogRuns::Finish() {
    Stop();
    running_ = false;
}

// Without an ini path nothing is saved and the settings last only in memory.
void MainDialogRuns::SavePainter() {
    if (!app_.mainIniPath.empty()) app_.SavePainterSettings(app_.mainIniPath);
}

bool MainDialogRuns::SelectPainter(int index) {
    if (app_.painters.Count() == 0) return false;
    index = app_.painters.ClampIndex(index);
    if (index == app_.currentPainter) return false;
    Stop();
    // Set before LoadPainterSettings, which is given only the path and not the painter.
    // ShowMaterial follows because it uses the loaded levels.
    app_.currentPainter = index;
    if (!app_.mainIniPath.empty()) app_.LoadPainterSettings(app_.mainIniPath);
    ShowMaterial();
    RequestPreview();
    return true;
}

// Unlike SelectPainter it has no early return for an unchanged painter, so settings are reloaded
// and a preview is requested even then.
void MainDialogRuns::PainterChosen() {
    Stop();
    app_.currentPainter = app_.painters.ClampIndex(app_.currentPainter);
    if (!app_.mainIniPath.empty()) app_.LoadPainterSettings(app_.mainIniPath);
    ShowMaterial();
    RequestPreview();
}

// Returns whether a preview was requested. A chooser opened at skill 2 and cancelled with the
// painter now at 1 still needs one, as the preview shows the old skill.
bool MainDialogRuns::PainterChooserClosed(bool accepted, int skillAtOpen) {
    if (accepted) {
        PainterChosen();
        return true;
    }
    if (app_.painters.Count() == 0) return false;
    if (app_.painters[app_.painters.ClampIndex(app_.currentPainter)].skill == skillAtOpen) return false;
    RequestPreview();
    return true;
}

void MainDialogRuns::Adjusted() {
    Stop();
    // Must come before PainterChosen, which loads the settings from the same file and would
    // otherwise overwrite the adjusted values.
    SavePainter();
    PainterChosen();
}

bool MainDialogRuns::SelectMaterial(int index) {
    const int count = static_cast<int>(app_.materialNames.size());
    if (index < 0 || index >= count || index == app_.material) return false;
    Stop();
    app_.material = index;
    SavePainter();
    ShowMaterial();
    RequestPreview();
    return true;
}

// Compares after clamping, so a value beyond the range starts no new preview when the level is
// already at that end.
bool MainDialogRuns::SetLevel(int level, int value) {
    if (level < 0 || level >= kLevelCount) return false;
    value = std::clamp(value, 0, 100);
    if (app_.levels[level] == value) return false;
    Stop();
    app_.levels[level] = value;
    SavePainter();
    ShowMaterial();
    RequestPreview();
    return true;
}

bool MainDialogRuns::SetSkill(int skill) {
    if (app_.painters.Count() == 0 || (skill != 1 && skill != 2)) return false;
    const int painter = app_.painters.ClampIndex(app_.currentPainter);
    const int presence = app_.painters[painter].presence;
    const int needed = skill == 1 ? support::kSkill1Module : support::kSkill2Module;
    if (app_.painters[painter].skill == skill || !(presence & needed)) return false;
    Stop();
    // The module itself is loaded later, by LoadPainter in StartRun.
    app_.painters.SetSkill(painter, skill);
    RequestPreview();
    return true;
}

void MainDialogRuns::ShowMaterial() {
    if (!swatch_.valid || !app_.base.PaintMaterial) return;
    // The worker may be inside base, which takes no locks.
    Stop();
    const int imageWidth = std::max(1, app_.imageWidth), imageHeight = std::max(1, app_.imageHeight);
    // Scales the output size by the swatch's share of the picture: an output twice as wide as the
    // picture, with a swatch 300 wide, gives 600. The product is taken in 64 bits so that large
    // sizes do not overflow.
    const int width = static_cast<int>(std::int64_t{app_.outputWidth} * swatch_.width / imageWidth);
    const int height = static_cast<int>(std::int64_t{app_.outputHeight} * swatch_.height / imageHeight);
    app_.base.PaintMaterial(app_.material, std::max(1, width), std::max(1, height), 0, app_.levels[kScale], &swatch_,
                            app_.imageId, 0, 0);
    window_.Redraw();
}

bool MainDialogRuns::HoverOver(int controlId) {
    if (cancelling_) return false;
    const std::string before = statusText_;
    int text = 0;
    switch (controlId) {
    case 510: text = 300; break;
    case 511: text = 301; break;
    case 512: text = 302; break;
    case 514: text = 305; break;
    // Once latched, 515 gives no text of its own and the line stays as it is: moving from 514 to
    // 515 keeps the text of 514. Another nonzero control lifts the latch; 0 clears the text but
    // not the latch.
    case 515: text = hoverLatched_ ? 0 : 304; break;
    default: break;
    }
    if (controlId != 0 && controlId != 515) hoverLatched_ = false;
    if (text != 0) {
        statusText_ = DialogString(text);
        if (controlId == 514 || controlId == 515) hoverLatched_ = true;
    } else if (controlId == 0) {
        statusText_.clear();
    }
    return statusText_ != before;
}

// The mosaic stands for a painting and the swatch for a preview still running; a preview that
// ended unpainted leaves the swatch as well.
const Image& MainDialogRuns::FramePicture() const {
    if (running_ || fullPainting_) return fullPainting_ ? mosaic_ : swatch_;
    return previewDone_ ? previewShown_ : swatch_;
}

// Passes the message number on, since OnMessage has to tell progress from an end.
int MainDialogRuns::PostFromRun(void* self, std::uint32_t message, std::uintptr_t, std::intptr_t lParam) {
    static_cast<MainDialogRuns*>(self)->window_.Post(message, lParam);
    return 1;
}

// Uses Post so that the worker does not wait for a reply from a thread that may itself be blocked
// in Stop.
std::intptr_t MainDialogRuns::SendFromRun(void* self, std::uint32_t message, std::uintptr_t, std::intptr_t lParam) {
    // A module that sends its progress still reaches the window's queue.
    static_cast<MainDialogRuns*>(self)->window_.Post(message, lParam);
    return 0;
}

}  // namespace canvora::host
