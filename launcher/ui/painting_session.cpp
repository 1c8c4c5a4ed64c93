/*
 * Carries out one painting under scoped guards and passes the painting's requests on to the frame,
 * the view and the application. Run puts up the event gate, enters the application's painting
 * scope and freezes the view's picture, then gives itself to PaintDocument as the host, whose
 * calls come back through the other methods. The gate and the painting setup get the same cancel
 * word, so Esc caught by the gate reaches the painting.
 */
#include "launcher/ui/painting_session.h"

#include <QCoreApplication>

#include "launcher/ui/act_bar.h"
#include "launcher/ui/launch_application.h"
#include "launcher/ui/launch_messages.h"
#include "launcher/ui/launch_view.h"
#include "launcher/ui/main_frame.h"
#include "launcher/ui/paint_progress_dialog.h"
#include "launcher/ui/painting_gate.h"
#include "launcher/ui/progress_status_bar.h"
#include "launcher/ui/qt_text.h"

namespace canvora::launcher::ui {

PaintingSession::PaintingSession(LaunchApplication& app, LaunchView& view) : app_(app), view_(view) {}

PaintingSession::~PaintingSession() = default;

int PaintingSession::Run(int painter) {
    // The gate first and last: nothing in between may close the view's document.
    gate_ = std::make_unique<PaintingGate>(&cancel_);
    // Locals are destroyed in reverse order, also on an exception: the picture thaws, the painting
    // scope ends, and the gate goes last. Declared below the painting scope, this guard would
    // remove the gate while that scope still stood.
    struct GateEnd {
        std::unique_ptr<PaintingGate>& gate;
        ~GateEnd() { gate.reset(); }
    } gateEnd{gate_};
    const LaunchApplication::PaintingScope painting(app_);
    view_.FreezePicture(true);
    struct Thaw {
        LaunchView& view;
        ~Thaw() { view.FreezePicture(false); }
    } thaw{view_};
    const PaintingSetup setup = app_.PaintingSetupFor(&cancel_);
    return PaintDocument(view_.Document(), static_cast<PendingOverlay>(view_.Overlay()), painter, setup, *this);
}

void PaintingSession::RepaintNow() {
    if (MainFrame* frame = app_.Frame()) frame->repaint();
}

void PaintingSession::EnableToolbar(bool enabled) {
    if (MainFrame* frame = app_.Frame()) frame->Toolbar().EnableButtons(enabled);
}

void PaintingSession::SetBusy(bool busy, int stringId) { app_.SetBusy(busy, stringId); }

void PaintingSession::ShowMessageId(int id) { ui::ShowMessageId(id); }

void PaintingSession::OpenProgress(const std::string& caption, int* cancel) {
    dialog_ = std::make_unique<PaintProgressDialog>(app_.Frame(), ToQString(caption), cancel);
    // gate_ is set just while Run is active, so OpenProgress must be called from within the
    // painting.
    gate_->Allow(dialog_.get());
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void PaintingSession::CloseProgress() { dialog_.reset(); }

void PaintingSession::ReportProgress(const std::string& statusText, int percent) {
    app_.SetStatusText(ToQString(statusText));
    if (dialog_)
        dialog_->SetPercent(percent);
    else
        QCoreApplication::processEvents();  // Esc still cancels through the gate
}

void PaintingSession::ShowPainted() { view_.ShowPainted(); }

}  // namespace canvora::launcher::ui
