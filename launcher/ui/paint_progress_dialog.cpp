/*
 * Shows a job's progress and lets the user ask for it to stop, by writing 1 into an int the caller
 * owns. SetPercent updates the window and then runs the waiting events; inside that call the
 * button, Esc or the close button can reach Cancel. None of them takes the dialog down, so its
 * owner has to hide or destroy it.
 */
#include "launcher/ui/paint_progress_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>

#include "launcher/core/painting_progress_text.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

PaintProgressDialog::PaintProgressDialog(QWidget* parent, const QString& caption, int* cancel)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      caption_(caption),
      cancel_(cancel) {
    setWindowTitle(TableText(strings::kAppTitle));
    text_ = new QLabel(caption_.isEmpty() ? TableText(strings::kProgressStartText) : caption_, this);
    // The caption holds a painter's and a settings file's name: plain text.
    text_->setTextFormat(Qt::PlainText);
    text_->setMinimumWidth(fontMetrics().averageCharWidth() * 44);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    cancelButton_ = new QPushButton(TableText(strings::kCancelButton), this);
    cancelButton_->setDefault(true);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { Guarded([&] { Cancel(); }); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
    setSizeGripEnabled(false);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PaintProgressDialog::SetPercent(int percent) {
    // QProgressBar ignores a value outside its range, so without the clamp a report of 120 would
    // leave the bar where it was, not full.
    bar_->setValue(std::clamp(percent, 0, 100));
    text_->setText(ToQString(ProgressDialogText(ToStdString(caption_), percent)));
    // Comes last so that the repaint shows the new bar and text together. Slots run inside this
    // call, so the cancel word may be set by the time it returns.
    QCoreApplication::processEvents();
}

int PaintProgressDialog::Percent() const { return bar_->value(); }

QString PaintProgressDialog::Text() const { return text_->text(); }

void PaintProgressDialog::Cancel() {
    // Nothing here sets the word back to 0. With a null cancel_ a request has no effect.
    if (cancel_) std::atomic_ref<int>(*cancel_).store(1);
}

// QDialog turns Esc into reject; the base version is not called because it would hide the dialog.
void PaintProgressDialog::reject() { Cancel(); }

void PaintProgressDialog::closeEvent(QCloseEvent* event) {
    Cancel();
    // An ignored close event keeps the window open.
    event->ignore();
}

}  // namespace canvora::launcher::ui
