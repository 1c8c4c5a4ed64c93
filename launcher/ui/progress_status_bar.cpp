/*
 * Shows five text panes in a status bar and draws a progress bar inside the first.
 * ProgressStatusBar keeps the pane choice and passes colour and percentage to ProgressPane, which
 * paints the bar over its own label text. Texts and progress are repainted immediately, without
 * waiting for the event loop.
 */
#include "launcher/ui/progress_status_bar.h"

#include <QPainter>
#include <algorithm>

#include "launcher/core/launch_strings.h"
#include "launcher/core/status_panes.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

namespace {
// The design sizes pane 0 at 64 pixels at least and the others by these texts.
constexpr int kMessagePaneMinimum = 64;
// In pane order from pane 1 on: entry i - 1 sizes pane i, so the order here must match the pane
// numbers.
constexpr int kSizingTexts[] = {strings::kPainterPaneSizing, strings::kImageSizePaneSizing,
                                strings::kZoomPaneSizing, strings::kSelectionPaneSizing};
}  // namespace

ProgressPane::ProgressPane(QWidget* parent) : QLabel(parent) {}

// The label draws first and the bar is filled over it, hiding the text it covers. When
// ProgressBarRect gives no rectangle, the label stands alone.
void ProgressPane::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    GuardedQuietly([&] {
        if (!barShown_) return;
        const std::optional<LayoutRect> bar = ProgressBarRect({0, 0, width(), height()}, percent_);
        if (!bar) return;
        QPainter painter(this);
        painter.fillRect(QRect(bar->left, bar->top, bar->Width(), bar->Height()), colour_);
    });
}

ProgressStatusBar::ProgressStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(true);
    messagePane_ = new ProgressPane(this);
    messagePane_->setMinimumWidth(kMessagePaneMinimum);
    panes_[0] = messagePane_;
    // The stretch of 1 gives this pane the spare width; the permanent panes stay at the right.
    addWidget(messagePane_, 1);
    for (int i = 1; i < 5; ++i) {
        auto* pane = new QLabel(this);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        const QString sizing = ToQString(LaunchString(kSizingTexts[i - 1]));
        // A sizing text 60 pixels wide with a 1-pixel frame gives 60 + 2 + 4 = 66. This is a
        // minimum, so a longer text can still widen the pane.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(sizing) + 2 * pane->frameWidth() + 4);
        panes_[static_cast<std::size_t>(i)] = pane;
        addPermanentWidget(pane);
    }
}

// A pane number outside 0 to 4 is ignored here, and PaneText answers it with an empty string.
void ProgressStatusBar::SetPaneText(int pane, const QString& text) {
    if (pane < 0 || pane >= 5) return;
    QLabel* label = panes_[static_cast<std::size_t>(pane)];
    label->setText(text);
    label->repaint();
}

QString ProgressStatusBar::PaneText(int pane) const {
    return pane >= 0 && pane < 5 ? panes_[static_cast<std::size_t>(pane)]->text() : QString();
}

// Any pane but the message pane switches the bar off, and progressPane_ becomes -1.
void ProgressStatusBar::SetProgressPane(int pane, const QColor& colour) {
    // The bar is drawn by the message pane; the design puts it nowhere else.
    progressPane_ = pane == kMessagePane ? pane : -1;
    messagePane_->SetBar(progressPane_ >= 0, colour);
}

void ProgressStatusBar::SetPercent(int percent) {
    // Values are clamped, so 130 counts as 100. The percentage is passed on even while no bar is
    // shown.
    messagePane_->SetPercent(std::clamp(percent, 0, 100));
    // Progress arrives while the user-interface thread reads a file: paint now.
    if (progressPane_ >= 0) messagePane_->repaint();
}

int ProgressStatusBar::Percent() const { return messagePane_->Percent(); }

}  // namespace canvora::launcher::ui
