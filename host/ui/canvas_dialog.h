// The material chooser: a grid of swatches, one per material, painted one
// after the other on the worker (MaterialSwatches), the name and description
// of the material under the mouse (else the current one) beside them. A
// click on a swatch chooses it and ends the dialog with Accepted; Esc, the
// close box or Cancel end it without a choice.
#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <memory>

#include "host/dialogs/material_swatches.h"
#include "host/layout/chooser_layout.h"
#include "host/ui/settle_timer.h"
#include "launcher/widgets/act_button.h"

class QAbstractButton;

namespace canvora::act {
class ActLib;
}

namespace canvora::host::ui {

class CanvasDialog : public QDialog, private SwatchesWindow {
    Q_OBJECT
public:
    // act draws the buttons (null: plain buttons).
    CanvasDialog(CMainApp& app, const act::ActLib* act, QWidget* parent = nullptr);
    ~CanvasDialog() override;

    // The material clicked, or -1.
    int Chosen() const { return chosen_; }
    // The material whose name and description show.
    int Shown() const { return shown_; }
    const CardLayout& Layout() const { return layout_; }
    MaterialSwatches& Swatches() { return *swatches_; }
    void done(int result) override;

protected:
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // SwatchesWindow
    void Post(std::intptr_t word) override;
    void SwatchPainted(int index) override;

    void Relayout();
    void Show(int material);
    int FittedHeight(const QStringList& texts, QRect rect, bool bold) const;

    CMainApp& app_;
    launcher::widgets::ActFaceSupply faceSupply_;
    std::unique_ptr<MaterialSwatches> swatches_;
    std::array<QAbstractButton*, 2> buttons_{};  // 513 Help, 515 Cancel
    CardLayout layout_;
    QRect nameRect_, descriptionRect_;
    int nameHeight_ = 0, descriptionHeight_ = 0;
    SettleTimer settle_{app_, std::chrono::milliseconds(100), [this] { Relayout(); }};
    QSize laidOut_;  // the size the swatches are laid out for
    int atOpen_ = 0;
    int shown_ = 0;
    int chosen_ = -1;
};

}  // namespace canvora::host::ui
