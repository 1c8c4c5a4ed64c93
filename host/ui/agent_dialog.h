// The painter chooser: a card per painter in a grid of the picture's aspect,
// each first the picture and then, card after card, a small painting by its
// painter with the painter's stored settings (PainterCards). Beside the grid
// the portrait, caption and description of the painter under the mouse (else
// the current one) and a badge for a skill-2 painter. A click on a card
// chooses it and ends with Accepted; Esc and the close box end without a
// choice, keeping skill changes; the Cancel button also puts them back.
// The right button opens the skill menus (131 for a painter, 133 for all).
#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <memory>

#include "host/dialogs/painter_cards.h"
#include "host/layout/chooser_layout.h"
#include "host/layout/highlight_frame.h"
#include "host/ui/settle_timer.h"
#include "launcher/widgets/act_button.h"

class QAbstractButton;
class QLabel;

namespace canvora::act {
class ActLib;
}

namespace canvora::host::ui {

class AgentDialog : public QDialog, private CardsWindow {
    Q_OBJECT
public:
    // act draws the portraits, the badge and the buttons (null: none, plain buttons).
    AgentDialog(CMainApp& app, const act::ActLib* act, QWidget* parent = nullptr);
    ~AgentDialog() override;

    // The painter clicked, or -1.
    int Chosen() const { return chosen_; }
    // The painter whose portrait, caption and description show.
    int Shown() const { return shown_; }
    const CardLayout& Layout() const { return layout_; }
    QRect PortraitRect() const { return portraitRect_; }
    PainterCards& Cards() { return *cards_; }
    void done(int result) override;
    void accept() override {}  // Enter chooses nothing

protected:
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // CardsWindow
    void Post(std::intptr_t word) override;
    void CardChanged(int index) override;

    void Relayout();
    // After a resize settles: the cards' aspect; true when it resized.
    bool SettleToGrid();
    void Show(int painter);
    void ShowSkillMenu(QPoint at, bool onePainter);
    void SetSkill(int first, int last, int skill);
    int CardUnder(QPoint at) const;

    CMainApp& app_;
    const act::ActLib* act_;
    launcher::widgets::ActFaceSupply faceSupply_;
    std::unique_ptr<PainterCards> cards_;
    std::array<QAbstractButton*, 2> buttons_{};  // 513 Help, 515 Cancel
    QLabel* description_ = nullptr;               // 530
    ChooserFrame frame_;
    CardLayout layout_;
    QRect portraitRect_, badgeRect_, captionRect_;
    std::unique_ptr<Image> portrait_, badge_;
    HighlightFrame highlight_;
    int captionHeight_ = 0;
    int panelHeight_ = 0;
    QTimer highlightTimer_;
    // A settled resize takes the cards' aspect, then lays them out.
    SettleTimer settle_{app_, std::chrono::milliseconds(100), [this] {
                            if (!SettleToGrid()) Relayout();
                        }};
    QSize laidOut_;  // the size the cards are laid out for
    int atOpen_ = 0;
    int shown_ = -1;
    int chosen_ = -1;
};

}  // namespace canvora::host::ui
