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

void QtHostUi::OpenWindows(CMainApp& app) {
    if (!QApplication::instance()) ownApplication_ = std::make_unique<QApplication>(gArgc, gArgv);
    act_ = std::make_unique<act::ActLib>(app.moduleFolder);
}

void QtHostUi::CloseWindows(CMainApp&) {
    act_.reset();
    ownApplication_.reset();
}

int QtHostUi::RunMainDialog(CMainApp& app) {
    MainDialog dialog(app, act_.get(), QApplication::activeWindow());
    dialog.exec();
    return dialog.Result();
}

void QtHostUi::RunAboutBox() {
    if (!QApplication::instance()) return;
    QMessageBox::about(nullptr, QString::fromUtf8(DialogString(200)), "Canvora Atelier 5.0");
}

}  // namespace canvora::host::ui
