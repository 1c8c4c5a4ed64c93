// KaLaunch's main window: the MDI ground with the document windows, the
// status bar with its progress bar, the menus built from the command table,
// help, dropped files, and the private messages other windows send it.
#pragma once

#include <QMainWindow>
#include <vector>

#include "launcher/core/image_document.h"

namespace canvora::launcher::ui {

class ActBar;
class ChildFrame;
class CommandRouter;
class LaunchApplication;
class LaunchView;
class MdiGround;
class ProgressStatusBar;

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    // The icons SetAppIcon takes: normal, and busy while a batch runs.
    static constexpr int kNormalIcon = 128;
    static constexpr int kBusyIcon = 191;

    explicit MainFrame(LaunchApplication& app);
    ~MainFrame() override;

    MdiGround& Ground() { return *ground_; }
    ProgressStatusBar& Status() { return *status_; }
    CommandRouter& Commands() { return *commands_; }
    ActBar& Toolbar() { return *toolbar_; }

    // The document windows in the order they were made; the active one
    // (the MDI area's current window, kept while the program is in the
    // background), or null.
    std::vector<ChildFrame*> DocumentFrames() const;
    ChildFrame* ActiveFrame() const;
    LaunchView* ActiveView() const;
    ChildFrame* FrameOf(DocumentId id) const;
    // Adds a document's window, shown and active.
    void AddDocumentFrame(ChildFrame* frame);

    // The status bar's panes 1 to 4 for the active view, or empty without one.
    void ShowViewStatus(LaunchView* view);
    void SetAppIcon(int iconId);
    int AppIcon() const { return iconId_; }
    // The menus again, after a document window came or went.
    void RefreshMenus();
    // The title again (a batch job's while one runs).
    void RefreshTitle() { UpdateTitle(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void customEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RegisterCommands();
    void ActiveWindowChanged();
    void UpdateTitle();

    LaunchApplication& app_;
    MdiGround* ground_;
    ProgressStatusBar* status_;
    CommandRouter* commands_;
    ActBar* toolbar_;
    bool menusWithDocument_ = false;
    int iconId_ = kNormalIcon;
};

}  // namespace canvora::launcher::ui
