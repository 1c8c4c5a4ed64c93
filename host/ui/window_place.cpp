/*
 * Finds the screen area for a window and keeps its rectangle in an ini file; an empty path reads
 * zeros and writes nothing.
 */
#include "host/ui/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "support/settings/ini_file.h"

namespace canvora::host::ui {

ImageRect WorkAreaOf(const QWidget* widget) {
    QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? FromQRect(screen->availableGeometry()) : ImageRect{0, 0, 1280, 1024};
}

SavedWindow ReadSavedWindow(const std::string& iniPath, const char* section) {
    if (iniPath.empty()) return {};
    const support::IniFile ini(iniPath);
    return {ini.GetInt(section, "WindowX0", 0), ini.GetInt(section, "WindowY0", 0), ini.GetInt(section, "WindowXL", 0),
            ini.GetInt(section, "WindowYL", 0)};
}

void WriteSavedWindow(const QWidget& window, const std::string& iniPath, const char* section, int heightLess) {
    if (iniPath.empty()) return;
    // A maximized or full-screen window stores the rectangle it would return to, not the one
    // filling the screen.
    const QRect client = window.isMaximized() || window.isFullScreen() ? window.normalGeometry() : window.geometry();
    // Qt's geometry leaves out the frame, so its thickness is taken off: a client at 108,131 in a
    // frame at 100,100 gives 8,31 and stores 100,100.
    const QPoint frameOffset = window.geometry().topLeft() - window.frameGeometry().topLeft();
    support::IniFile ini(iniPath);
    support::IniFile::Batch batch(ini);
    ini.WriteInt(section, "WindowX0", client.left() - frameOffset.x());
    ini.WriteInt(section, "WindowY0", client.top() - frameOffset.y());
    ini.WriteInt(section, "WindowXL", client.width());
    ini.WriteInt(section, "WindowYL", client.height() - heightLess);
    batch.Commit();
}

}  // namespace canvora::host::ui
