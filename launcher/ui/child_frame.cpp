/*
 * Ties a document, its view and their window into one lifetime, which ends when a close is
 * accepted.
 */
#include "launcher/ui/child_frame.h"

#include <QCloseEvent>

#include "launcher/ui/launch_view.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

ChildFrame::ChildFrame(std::unique_ptr<ImageDocument> document, ViewHost& host, QWidget* parent)
    : QMdiSubWindow(parent), document_(std::move(document)) {
    setAttribute(Qt::WA_DeleteOnClose);
    view_ = new LaunchView(*document_, host, this);
    setWidget(view_);
    setWindowTitle(ToQString(document_->Title()));
}

ChildFrame::~ChildFrame() {
    // The view reads the document while it goes: it goes first.
    delete widget();
}

void ChildFrame::CloseDiscarding() {
    // Must be set before close(), which calls closeEvent before it returns.
    discarding_ = true;
    close();
}

void ChildFrame::closeEvent(QCloseEvent* event) {
    bool close = discarding_;
    // A discarding close skips SaveModified and so never asks; if SaveModified fails with an
    // exception, close stays false and the window remains.
    Guarded([&] { close = close || document_->SaveModified(); });
    if (close)
        QMdiSubWindow::closeEvent(event);
    else
        event->ignore();
}

}  // namespace canvora::launcher::ui
