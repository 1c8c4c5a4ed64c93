// The seam between a painting context and main's windows. The dialogs (the
// main painting dialog with its painter, material and adjust dialogs) fill it;
// a context only asks it to open its windows, to run the modal main dialog
// and to close them again. Without dialogs (NoDialogs) a context opens and
// closes as always and its dialog ends at once, as cancelled: nothing is
// painted and the caller's picture stays as it was.
#pragma once

#include <memory>

namespace canvora::host {

class CMainApp;

class HostUi {
public:
    virtual ~HostUi() = default;

    // As a context opens, before base is loaded: what the windows stand on.
    // The dialogs' parent is the caller's active window when KaLaunch called
    // (host mode 0) and none for an image editor's call, which makes the one
    // application object the windows need when the process has none.
    virtual void OpenWindows(CMainApp& app) = 0;
    // As the context closes: undoes OpenWindows.
    virtual void CloseWindows(CMainApp& app) = 0;

    // The modal main painting dialog over the open context: 1 when it ended
    // with OK after the full painting was made into the context picture, 0
    // when it ended otherwise. What it raises, the context reports.
    virtual int RunMainDialog(CMainApp& app) = 0;

    // The main dialog's Scale items are usable for skill-2 painters only.
    virtual void EnableScaleItems(bool enable) = 0;

    // The about box, modal and without owner (an image editor's About item).
    virtual void RunAboutBox(CMainApp& app) = 0;
};

// The seam without windows: opens nothing, and the dialog ends as cancelled.
class NoDialogs : public HostUi {
public:
    void OpenWindows(CMainApp&) override {}
    void CloseWindows(CMainApp&) override {}
    int RunMainDialog(CMainApp&) override { return 0; }
    void EnableScaleItems(bool) override {}
    void RunAboutBox(CMainApp&) override {}
};

// What Main.dll shows: defined once per build of it (main_ui.cpp).
std::unique_ptr<HostUi> MakeHostUi();

}  // namespace canvora::host
