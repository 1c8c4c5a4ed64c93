// One painting of a view's picture as KaLaunch's windows carry it out
// (launcher/core/painting_launch.h decides the steps): the event gate for
// its length, the view's picture frozen, the busy state, the progress
// dialog and its reports, and the status bar's first pane.
#pragma once

#include <memory>
#include <string>

#include "launcher/core/painting_launch.h"

namespace canvora::launcher::ui {

class LaunchApplication;
class LaunchView;
class PaintProgressDialog;
class PaintingGate;

class PaintingSession : public PaintingHost {
public:
    PaintingSession(LaunchApplication& app, LaunchView& view);
    ~PaintingSession() override;
    PaintingSession(const PaintingSession&) = delete;
    PaintingSession& operator=(const PaintingSession&) = delete;

    // Paints with painter (kHostRoute or a registry index): PaintDocument's result.
    int Run(int painter);

    // PaintingHost.
    void RepaintNow() override;
    void EnableToolbar(bool enabled) override;
    void SetBusy(bool busy, int stringId) override;
    void ShowMessageId(int id) override;
    void OpenProgress(const std::string& caption, int* cancel) override;
    void CloseProgress() override;
    void ReportProgress(const std::string& statusText, int percent) override;
    void ShowPainted() override;

private:
    LaunchApplication& app_;
    LaunchView& view_;
    int cancel_ = 0;  // the view's cancel word for this painting
    std::unique_ptr<PaintingGate> gate_;
    std::unique_ptr<PaintProgressDialog> dialog_;
};

}  // namespace canvora::launcher::ui
