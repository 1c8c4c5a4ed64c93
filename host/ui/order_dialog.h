// The adjust dialog: its own preview of the current painter's values in a
// large frame, and beside it the painter's picture, the six levels (lists in
// the easy mode, trackbars with their numbers in the expert mode; a skill-1
// painter's first row is the output size), the mode, load and save buttons,
// a text line and Help, Cancel and OK. Changes paint a new preview once they
// rest for a moment (AdjustRuns). OK writes the values into the painting
// settings and ends with Accepted; Cancel, Esc and the close box put back
// what the dialog found. Over the preview frame the focus points are drawn,
// moved, sized, turned and deleted (FocusEditor); while the cursor is there
// in an editing position the frame shows the picture with the loops.
#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "host/dialogs/adjust_runs.h"
#include "host/layout/focus_editor.h"
#include "host/layout/highlight_frame.h"
#include "host/ui/settle_timer.h"
#include "imaging/scale/image_rect.h"
#include "launcher/widgets/act_button.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QPainter;
class QSlider;

namespace canvora::act {
class ActLib;
}

namespace canvora::host::ui {

class OrderDialog : public QDialog, private AdjustWindow {
    Q_OBJECT
public:
    // Asks for a settings file to load (save false) or save (true) starting
    // in folder; empty when the person cancelled.
    using FileChooser = std::function<QString(bool save, const QString& folder)>;

    // act draws the pictures and buttons (null: none, plain buttons);
    // chooseFile defaults to the system's file dialogs.
    OrderDialog(CMainApp& app, const act::ActLib* act, QWidget* parent = nullptr, FileChooser chooseFile = {});
    ~OrderDialog() override;

    AdjustRuns& Runs() { return *runs_; }
    ImageRect PreviewFrame() const { return previewFrame_; }
    QRect PainterRect() const { return painterRect_; }
    QString StatusText() const { return statusText_; }
    const FocusEditor& Focus() const { return focus_; }
    void done(int result) override;
    void accept() override {}  // Enter does not end the dialog
    void reject() override;    // Esc, the close box: as Cancel

protected:
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // AdjustWindow
    void Post(std::intptr_t word) override;
    void Redraw() override;

    void Relayout();
    void ShowValues();
    void ShowModeControls();
    // A value changed: the preview follows once the changes rest.
    void Changed();
    void OnCommand(int id);
    void ShowMenu(QPoint at, bool onPainter);
    void LoadOrSave(bool save);
    // The focus editor: the points as the values hold them, the cursor
    // without the button, the cursor and text of the hit mode, the loops.
    void TakeFocusSpots();
    void HoverFocus(FocusPoint at);
    void ShowFocusLook();
    void DrawFocusLoops(QPainter& painter) const;

    CMainApp& app_;
    const act::ActLib* act_;
    FileChooser chooseFile_;
    std::unique_ptr<AdjustRuns> runs_;
    launcher::widgets::ActFaceSupply faceSupply_;
    std::array<QAbstractButton*, 6> buttons_{};  // 517, 518, 519, 513, 515, 514
    std::array<QLabel*, kLevelCount> labels_{};   // 533..538
    std::array<QComboBox*, kLevelCount> lists_{};  // 503..508
    std::array<QSlider*, kLevelCount> sliders_{};  // 556..561
    std::array<QLabel*, kLevelCount> numbers_{};   // 541..546
    QComboBox* outputSizes_ = nullptr;             // 502
    QTimer highlightTimer_;
    HighlightFrame highlight_;
    FocusEditor focus_;
    std::unique_ptr<Image> board_, painterPicture_, badge_;
    ImageRect previewFrame_{};
    QRect boardRect_, painterRect_, badgeRect_, textRect_;
    QString statusText_;
    bool resizePending_ = false;
    bool showingValues_ = false;  // the controls are being set, not changed
    bool deleteCursorShown_ = false;  // a moved point off the picture shows the delete cursor
    // Once changes (and a resize) settle: the layout, then one preview.
    SettleTimer change_{app_, std::chrono::milliseconds(100), [this] {
                            if (resizePending_) Relayout();
                            runs_->RequestPreview();
                        }};
};

}  // namespace canvora::host::ui
