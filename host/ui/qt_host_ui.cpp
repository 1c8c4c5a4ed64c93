#include "host/ui/qt_host_ui.h"

#include <QApplication>
#include <QMessageBox>

#include "act/client/act_lib.h"
#include "host/core/main_app.h"
#include "host/dialogs/dialog_strings.h"
#include "host/ui/main_dialog.h"

namespace canvora::host::ui {

namespace {

int gArgc = 1;
char gProgramName[] = "Main";
char* gArgv[] = {gProgramName, nullptr};

}  // namespace

QtHostUi::QtHostUi() = default;
QtHostUi::~QtHostUi() = default;

void QtHostUi::OpenWindows(CMainApp&) {
    if (!QApplication::instance()) ownApplication_ = std::make_unique<QApplication>(gArgc, gArgv);
}

void QtHostUi::CloseWindows(CMainApp&) {
    act_.reset();
    ownApplication_.reset();
}

int QtHostUi::RunMainDialog(CMainApp& app) {
    // act is loaded for the dialog only: a context that never opens (no
    // Base.dl) shows its one message, not a second one about act.
    if (!act_) act_ = std::make_unique<act::ActLib>(app.moduleFolder);
    MainDialog dialog(app, act_.get(), QApplication::activeWindow());
    dialog.exec();
    return dialog.Result();
}

void QtHostUi::RunAboutBox() {
    if (!QApplication::instance()) return;
    QMessageBox::about(nullptr, QString::fromUtf8(DialogString(200)), "Canvora Atelier 5.0");
}

}  // namespace canvora::host::ui
