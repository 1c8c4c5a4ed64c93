// The main painting dialog: the scene, the painter's picture and caption, a
// thumbnail of the picture and the preview frame, drawn by the dialog over
// the runs of MainDialogRuns; the menus of painters, materials and levels.
// Every slot and event handler is guarded: a failure is reported and the
// dialog goes on.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "host/dialogs/main_runs.h"
#include "host/layout/highlight_frame.h"
#include "host/ui/settle_timer.h"
#include "imaging/scale/image_rect.h"
#include "launcher/widgets/act_button.h"

class QMenu;
class QMenuBar;
class QAbstractButton;

namespace canvora::act {
class ActLib;
}

namespace canvora::host::ui {

class MainDialog : public QDialog, private MainRunsWindow {
    Q_OBJECT
public:
    // act renders the scene (null: a white scene).
    MainDialog(CMainApp& app, const act::ActLib* act, QWidget* parent = nullptr);
    ~MainDialog() override;

    // 1 when the dialog ended after the full painting was made.
    int Result() const { return result_; }
    MainDialogRuns& Runs() { return *runs_; }
    ImageRect PreviewFrame() const { return previewFrame_; }
    ImageRect PainterRect() const { return painterRect_; }
    ImageRect BadgeRect() const { return badgeRect_; }
    // Esc and the close box: stops the worker and ends the dialog with 0.
    void reject() override;

protected:
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The right button on the painter's picture: the Skill popup.
    void mousePressEvent(QMouseEvent* event) override;
    // The hover texts: over a button its text, elsewhere none.
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void accept() override {}  // Enter does not end the dialog

private:
    // MainRunsWindow
    void Post(std::uint32_t message, std::intptr_t lParam) override;
    void SchedulePaintingStart(int milliseconds) override;
    void CancelPaintingStart() override;
    void EnableButtons(bool enable, bool painting) override;
    void Redraw() override;
    void EndDialog(int result) override;

    // The window from Main.ini's MAIN rectangle (the client below the menu
    // bar), and back there as the dialog ends.
    void PlaceFromMainIni();
    void SavePlacement();
    // After a resize settles: the design's aspect; true when it resized.
    bool SettleToDesignAspect();
    void BuildMenus(QMenuBar* bar);
    // The pixel height at which the widest of texts fits the text line.
    int TextLineHeight(const QStringList& texts, int minHeight, int maxHeight) const;
    // The caption font's: every painter's caption fits, made once per text line size.
    int CaptionPixelHeight();
    void RefreshChecks();
    void Layout();
    // The scene (the easel, kept in the data folder per window size, and
    // its ledge), the panel under the right-hand column (kept likewise),
    // the badge over the scene, the buttons' ground and the thumbnail.
    void BuildScene();
    // The analysis copy at the thumbnail frame's size, its border faded.
    void MakeThumbnail();
    // The painter's portrait over the scene, then the badge.
    void ShowPainter();
    // The skill badge over what lies under it (drawn for a skill-2 painter).
    void MakeBadge();
    // The sizing settled: the design's aspect, then the scene.
    void OnSceneSettled();
    void OnCommand(int id);
    void ShowSkillPopup(QPoint at);
    // A chooser or the adjust dialog over the paused preview: run shows it
    // (true: it ended with a choice), apply takes the choice (true: changed).
    void RunSubDialog(const std::function<bool()>& run, const std::function<bool()>& apply);
    void OnPainterButton();
    void OnCanvasButton();
    void OnAdjustButton();
    void OnOk();
    void OnCancelButton();

    CMainApp& app_;
    const act::ActLib* act_;
    std::unique_ptr<MainDialogRuns> runs_;
    QMenuBar* menuBar_ = nullptr;
    QMenu* painterMenu_ = nullptr;
    QMenu* materialMenu_ = nullptr;
    QMenu* adjustMenu_ = nullptr;
    launcher::widgets::ActFaceSupply faceSupply_;
    std::array<QAbstractButton*, 5> buttons_{};  // 510, 511, 512, 514, 515
    QTimer highlightTimer_;
    QTimer paintingTimer_;
    HighlightFrame highlight_;
    std::unique_ptr<Image> scene_;
    std::unique_ptr<Image> painterPicture_, badgePicture_, thumbnail_;
    ImageRect previewControl_{}, previewFrame_{}, thumbnailFrame_{}, painterRect_{}, textRect_{};
    ImageRect badgeRect_{}, panelRect_{}, barRect_{};
    int captionHeight_ = 0;  // 0: fitted again at the next drawing
    QSize settledSize_;  // the client size the last settled resize left
    bool sceneShown_ = false;
    bool ending_ = false;
    int result_ = 0;
    SettleTimer sceneBuild_{app_, std::chrono::milliseconds(200), [this] { OnSceneSettled(); }};
};

}  // namespace canvora::host::ui
