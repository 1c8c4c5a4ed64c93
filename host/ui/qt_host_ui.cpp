#include "host/ui/qt_host_ui.h"

#include <QApplication>

#include "act/client/act_lib.h"
#include "host/core/main_app.h"
#include "host/ui/about_dialog.h"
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

void QtHostUi::RunAboutBox(CMainApp& app) {
    // An editor's About item comes outside a context: the box stands on
    // an application object and an act of its own when none is open.
    std::unique_ptr<QApplication> application;
    if (!QApplication::instance()) application = std::make_unique<QApplication>(gArgc, gArgv);
    std::unique_ptr<act::ActLib> act;
    if (!act_) act = std::make_unique<act::ActLib>(app.moduleFolder);
    AboutDialog about(act_ ? act_.get() : act.get(), QApplication::activeWindow());
    about.exec();
}

}  // namespace canvora::host::ui
