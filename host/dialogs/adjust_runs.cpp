/*
 * Edits one painter's settings in values_ and previews them with runs on the shared worker.
 * RequestPreview posts a start word, and OnMessage turns it into StartRun or, while a run is
 * going, into a stop request with a restart to follow. A run paints into work_, which starts as a
 * copy of the scaled source_, and a painted result is copied to shown_. Each run has a number, and
 * an end word counts only while that number is in awaitedRun_.
 */
#include "host/dialogs/adjust_runs.h"

#include <algorithm>

#include "host/dialogs/preview_record.h"
#include "imaging/scale/image_scale.h"
#include "support/settings/ini_file.h"

namespace canvora::host {

namespace {

// One less than the buffer in SetFocusSpots, which holds 256 bytes with the closing zero.
constexpr std::size_t kFocusTextLimit = 255;

}  // namespace

// Agrees with LevelOfListChoice: its 20, 50 and 80 come back as choices 0, 1 and 2.
int LevelListChoice(int level) { return level <= 30 ? 0 : level < 70 ? 1 : 2; }

// The range test keeps a choice of -1 from giving 20 - 30 = -10.
int LevelOfListChoice(int choice) { return choice >= 0 && choice < 3 ? 20 + 30 * choice : 0; }

AdjustRuns::AdjustRuns(CMainApp& app, AdjustWindow& window) : app_(app), window_(window) {
    // The painter is fixed here for the object's life; a later change of app_.currentPainter does
    // not reach it.
    painter_ = app_.painters.ClampIndex(app_.currentPainter);
    values_.outputSize = app_.outputSize;
    TakeFromSettings();
    // Copied last, once both the output size and TakeFromSettings have filled values_, since
    // Cancel writes all of it back.
    found_ = values_;
}

AdjustRuns::~AdjustRuns() { Stop(); }

// Leaves the output size alone, which the constructor takes by itself. Without painters the skill
// keeps the value it had.
void AdjustRuns::TakeFromSettings() {
    if (app_.painters.Count() > 0) values_.skill = app_.painters[painter_].skill;
    values_.detailMode = app_.detailMode ? 1 : 0;
    values_.levels = app_.levels;
    values_.focusCount = std::clamp(app_.focusCount, 0, kMaxFocusSpots);
    values_.focusSpots = app_.focusSpots;
    values_.focusText = values_.focusCount > 0 ? app_.focusText.substr(0, kFocusTextLimit) : std::string();
}

// Blocks until the worker is idle. An end word may already be queued, and with awaitedRun_ at 0
// OnMessage drops it. A pending restart is dropped too, so no run follows by itself.
void AdjustRuns::Stop() {
    app_.Worker().Stop();
    awaitedRun_ = 0;
    running_ = false;
    restartPending_ = false;
}

// Also returns 0 without a context picture, or when creating or scaling a picture fails. The
// worker must be stopped first because work_ is made anew under it.
int AdjustRuns::SetPreviewSize(int width, int height) {
    if (width < 1 || height < 1 || !app_.contextImage) return 0;
    Stop();
    for (Image* picture : {&source_, &shown_, &work_})
        if (!picture->Create(width, height, 24)) return 0;
    if (!IMAGE_Scale(&source_, app_.contextImage, nullptr, nullptr, 0, 0)) return 0;
    shown_.Copy(&source_);
    work_.Copy(&source_);
    return 1;
}

void AdjustRuns::RequestPreview() { window_.Post(kStartRun); }

void AdjustRuns::OnMessage(std::intptr_t word) {
    if (word == kStartRun) {
        if (running_) {
            // The run going ends first; its end starts the next.
            app_.Worker().RequestStop();
            // A flag, not a count: several requests during one run give a single restart, which
            // uses the values of that later moment.
            restartPending_ = true;
            return;
        }
        StartRun();
        return;
    }
    const std::uint32_t run = CMainApp::RunOfEndWord(word);
    if (run == 0 || run != awaitedRun_) return;  // a run given up
    const std::intptr_t code = CMainApp::CodeOfEndWord(word);
    app_.Worker().Stop();  // joins the finished thread
    running_ = false;
    awaitedRun_ = 0;
    // Comes before any restart, because StartRun overwrites param_ and runSkill_, which still
    // describe the run that ended.
    NoteAnalysisStored(app_, param_, runSkill_, code);
    // A run with a restart waiting is not shown even if it was painted, as its values are out of
    // date.
    if (restartPending_) {
        restartPending_ = false;
        StartRun();
        return;
    }
    if (code == CMainApp::kRunPainted) {
        shown_.Copy(&work_);
        previewEverDone_ = true;
    }
    window_.Redraw();
}

// Expects no run to be going, as both calls in OnMessage ensure, because it rewrites the picture a
// run paints into.
void AdjustRuns::StartRun() {
    if (!work_.valid || app_.painters.Count() == 0) return;
    app_.LoadPainter(painter_);
    runSkill_ = app_.painters[painter_].skill;
    work_.Copy(&source_);
    // The script takes the edited levels, size and focus text, not the app's; only the material
    // comes from the app.
    script_ = PreviewScript(app_, runSkill_, {values_.levels, app_.material, values_.outputSize},
                            values_.focusCount > 0 ? values_.focusText : std::string());
    param_ = PreviewRecord(app_, work_, runSkill_, script_, &endpoint_);
    running_ = true;
    // 0 means that no run is awaited, so when the counter wraps from 4294967295 to 0 it steps on
    // to 1.
    if (++lastRun_ == 0) ++lastRun_;
    awaitedRun_ = lastRun_;
    app_.StartPainterRun(param_, CMainApp::WorkerEnd::kAdjust, kRunSettleMs, {}, awaitedRun_);
}

// Clamps before comparing: asking for 120 when the level is already 100 changes nothing and
// returns false.
bool AdjustRuns::SetLevel(int level, int value) {
    if (level < 0 || level >= kLevelCount) return false;
    value = std::clamp(value, 0, 100);
    if (values_.levels[level] == value) return false;
    values_.levels[level] = value;
    return true;
}

bool AdjustRuns::SetOutputSize(int index) {
    if (index < 0 || index >= static_cast<int>(app_.outputSizeNames.size()) || index == values_.outputSize)
        return false;
    values_.outputSize = index;
    return true;
}

bool AdjustRuns::HasModule(int skill) const {
    if (app_.painters.Count() == 0) return false;
    const int needed = skill == 1 ? support::kSkill1Module : support::kSkill2Module;
    return (app_.painters[painter_].presence & needed) != 0;
}

bool AdjustRuns::SetSkill(int skill) {
    if ((skill != 1 && skill != 2) || skill == values_.skill || !HasModule(skill)) return false;
    // The module about to go may be the one the preview runs in.
    Stop();
    values_.skill = skill;
    // Goes into the painter list at once because StartRun reads the skill from there, not from
    // values_.
    app_.painters.SetSkill(painter_, skill);
    app_.LoadPainter(painter_);
    return true;
}

bool AdjustRuns::CanSetAllNormal() const {
    return std::any_of(values_.levels.begin(), values_.levels.end(), [](int level) { return level != 50; });
}

bool AdjustRuns::SetAllNormal() {
    if (!CanSetAllNormal()) return false;
    values_.levels.fill(50);
    return true;
}

bool AdjustRuns::RemoveFocusPoints() {
    if (!HasFocusPoints()) return false;
    values_.focusCount = 0;
    values_.focusSpots = {};
    values_.focusText.clear();
    return true;
}

// Null spots count as none, and the entries of kept beyond count stay at their defaults.
bool AdjustRuns::SetFocusSpots(int count, const FocusSpot* spots) {
    count = spots ? std::clamp(count, 0, kMaxFocusSpots) : 0;
    std::array<FocusSpot, kMaxFocusSpots> kept{};
    std::copy(spots, spots + count, kept.begin());
    std::string text;
    // A result of 0 is taken as success. Otherwise, or without the encoder, the text stays empty
    // while the spots are still kept.
    if (count > 0 && app_.base.EncodeUserFocus) {
        std::array<char, kFocusTextLimit + 1> written{};
        if (app_.base.EncodeUserFocus(count, app_.analysisWidth, app_.analysisHeight, kept.data(), written.data(),
                                      static_cast<int>(written.size())) == 0)
            text = written.data();
    }
    // A change is judged by count and text, so spots that encode to the same text count as
    // unchanged.
    if (count == values_.focusCount && text == values_.focusText) return false;
    values_.focusCount = count;
    values_.focusSpots = kept;
    values_.focusText = text;
    return true;
}

void AdjustRuns::ToggleDetailMode() {
    // Only the controls change: the preview going goes on.
    values_.detailMode = values_.detailMode ? 0 : 1;
}

void AdjustRuns::ApplyToSettings() {
    if (app_.painters.Count() > 0) app_.painters.SetSkill(painter_, values_.skill);
    app_.detailMode = values_.detailMode;
    app_.outputSize = values_.outputSize;
    app_.levels = values_.levels;
    app_.focusCount = values_.focusCount;
    app_.focusSpots = values_.focusSpots;
    app_.focusText = values_.focusCount > 0 ? values_.focusText.substr(0, kFocusTextLimit) : std::string();
}

void AdjustRuns::Ok() {
    Stop();
    ApplyToSettings();
    // Only the skill goes to the file here, under the painter's name; the other values stay in the
    // app's settings.
    if (app_.painters.Count() > 0 && !app_.mainIniPath.empty()) {
        support::IniFile ini(app_.mainIniPath);
        ini.WriteInt(app_.painters[painter_].name, "Skill", values_.skill);
    }
}

// SetSkill, LoadFile and SaveFile have already written to the settings, so dropping values_ would
// not be enough.
void AdjustRuns::Cancel() {
    Stop();
    values_ = found_;
    if (values_.focusCount == 0) values_.focusText.clear();
    ApplyToSettings();
}

// The file goes into the app's settings first and is read back from there. found_ is not touched,
// so Cancel still returns to the values from before the load.
void AdjustRuns::LoadFile(const std::string& path) {
    Stop();
    app_.LoadOrderFile(path);
    const int outputSize = values_.outputSize;  // a file's output size does not reach the dialog
    TakeFromSettings();
    values_.outputSize = outputSize;
}

void AdjustRuns::SaveFile(const std::string& path) {
    Stop();
    ApplyToSettings();
    app_.SaveOrderFile(path);
}

// self is the object that endpoint_ was built with. Other messages, such as progress, are dropped,
// yet the result is 1 for them too.
int AdjustRuns::PostFromRun(void* self, std::uint32_t message, std::uintptr_t, std::intptr_t lParam) {
    if (message == CMainApp::kWorkerDoneMessage) static_cast<AdjustRuns*>(self)->window_.Post(lParam);
    return 1;
}

}  // namespace canvora::host
