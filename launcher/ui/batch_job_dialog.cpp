/*
 * Builds three read-only text panes above Start and Cancel and decides how the dialog ends. The
 * constructor keeps the composed texts, and their blocked flag then governs the Start button, the
 * Enter key and accept() alike. Both signals of the button box run guarded; the accepted one
 * reaches the accept() override here, so a blocked batch cannot end as accepted through it.
 */
#include "launcher/ui/batch_job_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "launcher/core/launch_strings.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

namespace {

QPlainTextEdit* ReadOnlyText(QWidget* parent, const std::string& text) {
    auto* edit = new QPlainTextEdit(ToQString(text), parent);
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return edit;
}

}  // namespace

BatchJobDialog::BatchJobDialog(QWidget* parent, const QIcon& icon, BatchJobTexts texts)
    : QDialog(parent), texts_(std::move(texts)) {
    setWindowTitle(TableText(strings::kBatchJobTitle));
    setWindowIcon(icon);
    // The panes must read the member: the parameter was moved from before the body runs.
    summary_ = ReadOnlyText(this, texts_.summary);
    guidance_ = ReadOnlyText(this, texts_.guidance);
    schedule_ = ReadOnlyText(this, texts_.schedule);
    // Replaces the wrapping set by ReadOnlyText, so each schedule entry keeps to its own row and a
    // long one scrolls sideways.
    schedule_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* badge = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_LargeIconSize);
    badge->setPixmap(icon.pixmap(side, side));
    badge->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* buttons = new QDialogButtonBox(this);
    start_ = buttons->addButton(TableText(strings::kJobStart), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    start_->setEnabled(!texts_.blocked);
    start_->setDefault(true);

    auto* grid = new QGridLayout(this);
    // The badge spans rows 0 and 1, beside the summary's label and text, leaving column 1 to the
    // panes.
    grid->addWidget(badge, 0, 0, 2, 1);
    grid->addWidget(new QLabel(TableText(strings::kJobSummaryLabel), this), 0, 1);
    grid->addWidget(summary_, 1, 1);
    grid->addWidget(new QLabel(TableText(strings::kJobGuidanceLabel), this), 2, 1);
    grid->addWidget(guidance_, 3, 1);
    grid->addWidget(new QLabel(TableText(strings::kJobScheduleLabel), this), 4, 1);
    grid->addWidget(schedule_, 5, 1);
    grid->addWidget(buttons, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // The panes in rows 1, 3 and 5 share the height 2:3:2; label and button rows have no stretch
    // and stay at their natural height.
    grid->setRowStretch(1, 2);
    grid->setRowStretch(3, 3);
    grid->setRowStretch(5, 2);
    resize(620, 560);

    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Guarded([&] { accept(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { Guarded([&] { reject(); }); });
}

void BatchJobDialog::keyPressEvent(QKeyEvent* event) {
    // With Start disabled no button takes Enter: it cancels.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && texts_.blocked && event->modifiers() == Qt::NoModifier) {
        Guarded([&] { reject(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// Ends a blocked dialog through the base reject(), so exec() returns Rejected and a caller that
// tests for Accepted does not go on.
void BatchJobDialog::accept() {
    // Enter on a blocked batch cancels.
    if (texts_.blocked)
        QDialog::reject();
    else
        QDialog::accept();
}

}  // namespace canvora::launcher::ui
