// KaLaunch: the image application. Starts one instance per user (a second
// start hands its pictures to the first), opens the pictures named on the
// command line and runs until its main window closes.
#include <QApplication>
#include <QDir>

#include "launcher/ui/launch_application.h"
#include "launcher/ui/qt_text.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QApplication::setApplicationName("KaLaunch");
    QGuiApplication::setDesktopFileName("canvora-atelier");
    std::vector<std::string> arguments;
    const QStringList words = QApplication::arguments();  // Qt's own options taken out
    for (qsizetype i = 1; i < words.size(); ++i) arguments.push_back(canvora::launcher::ui::ToStdString(words[i]));

    canvora::launcher::ui::LaunchApplication app;
    if (!app.Start(arguments, canvora::launcher::ui::ToStdString(QDir::currentPath()))) return 0;
    const int result = QApplication::exec();
    app.Finish();
    return result;
}
