// The adjust dialog without its window: the values it edits for the current
// painter (skill, mode, output size, the six levels, the focus points) with
// the copies it found, and its own previews of them on the context's worker.
//
// A change asked for while a preview runs asks that run to stop and starts
// the next once its end comes, so the dialog never waits on the worker.
// Only a painted preview is shown: a stopped or failed run leaves the last
// painted one (or the picture) in the frame. The analysis cache becomes
// valid only after a painted skill-2 run that could store it. A skill change
// stops the worker before the other module is loaded, and OK, Cancel and the
// dialog's end stop it before anything else.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/core/main_app.h"
#include "imaging/image.h"
#include "platform/window_endpoint.h"
#include "records/focus_spot.h"

namespace canvora::host {

class AdjustWindow {
public:
    virtual ~AdjustWindow() = default;
    // Queue word for AdjustRuns::OnMessage on the user-interface thread;
    // called from the worker too.
    virtual void Post(std::intptr_t word) = 0;
    // The preview frame changed.
    virtual void Redraw() = 0;
};

// What the dialog edits, as the painting settings keep it.
struct AdjustValues {
    int skill = 2;
    int detailMode = 0;  // 1: expert (trackbars), 0: easy (lists)
    int outputSize = 1;
    Levels levels{50, 50, 50, 50, 50, 50};
    int focusCount = 0;
    std::array<FocusSpot, kMaxFocusSpots> focusSpots{};
    std::string focusText;

    bool operator==(const AdjustValues&) const = default;
};

// The easy mode's list choice of a level: 0 up to 30, 1 from 31 to 69, 2 from 70.
int LevelListChoice(int level);
// The level a list choice sets: 20, 50, 80; 0 for no choice.
int LevelOfListChoice(int choice);

class AdjustRuns {
public:
    static constexpr std::intptr_t kStartRun = 0;
    static constexpr int kRunSettleMs = 100;

    // The current painter's values from the context, twice (edited and found).
    AdjustRuns(CMainApp& app, AdjustWindow& window);
    // The worker never outlives the pictures it paints into.
    ~AdjustRuns();
    AdjustRuns(const AdjustRuns&) = delete;
    AdjustRuns& operator=(const AdjustRuns&) = delete;

    // The preview pictures at width x height, the picture scaled into them.
    // Stops the worker first. 0 for a size below 1.
    int SetPreviewSize(int width, int height);
    // A preview of the values now (posted): a run going is asked to stop
    // and the next starts at its end.
    void RequestPreview();
    // A queued word: the start, or a run's end.
    void OnMessage(std::intptr_t word);
    // Stops the worker and waits for it; its end word is then old news.
    void Stop();

    // Edits; each returns whether it changed something (then the window
    // asks for a preview after its delay).
    bool SetLevel(int level, int value);
    bool SetOutputSize(int index);
    // Standard (1) or High Skill (2), at once in the context too: the worker
    // is stopped, then the module of that skill loaded.
    bool SetSkill(int skill);
    bool SetAllNormal();
    bool RemoveFocusPoints();
    // The focus points the editor holds (at most eight), with their text as
    // the painters read it, measured on the analysis copy.
    bool SetFocusSpots(int count, const FocusSpot* spots);
    void ToggleDetailMode();
    // Whether the menu items are usable: not all six levels at 50; focus points there.
    bool CanSetAllNormal() const;
    bool HasFocusPoints() const { return values_.focusCount > 0; }
    // The painter has a module of skill.
    bool HasModule(int skill) const;

    // The values into the painting settings.
    void ApplyToSettings();
    // OK: the values into the settings and the painter's Skill into Main.ini.
    void Ok();
    // Cancel: the values found go back into the settings (a skill change too).
    void Cancel();
    // Settings files: the levels, mode and focus points of the file (the
    // output size stays the dialog's); saving writes the dialog's values.
    void LoadFile(const std::string& path);
    void SaveFile(const std::string& path);

    const AdjustValues& Values() const { return values_; }
    const AdjustValues& Found() const { return found_; }
    bool PreviewEverDone() const { return previewEverDone_; }
    bool Running() const { return running_; }
    const Image& Shown() const { return shown_; }
    const Image& Source() const { return source_; }

private:
    void StartRun();
    void TakeFromSettings();
    static int PostFromRun(void* self, std::uint32_t message, std::uintptr_t, std::intptr_t lParam);
    static std::intptr_t SendFromRun(void*, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }

    CMainApp& app_;
    AdjustWindow& window_;
    platform::WindowEndpoint endpoint_{this, &SendFromRun, &PostFromRun};
    int painter_ = 0;
    AdjustValues values_;
    AdjustValues found_;
    Image source_{VMEM_VIRTUAL};
    Image shown_{VMEM_VIRTUAL};
    Image work_{VMEM_VIRTUAL};
    KaParam param_{};
    std::string script_;
    int runSkill_ = 2;
    std::uint32_t lastRun_ = 0;
    std::uint32_t awaitedRun_ = 0;
    bool running_ = false;
    bool restartPending_ = false;
    bool previewEverDone_ = false;
};

}  // namespace canvora::host
