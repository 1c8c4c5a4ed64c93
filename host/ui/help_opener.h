// Opens main's help at a topic: the page beside the program in the desktop's
// browser, or a message naming the page when it is missing. Tests put a
// viewer of their own in its place.
#pragma once

#include <QUrl>
#include <functional>

namespace canvora::host {
class CMainApp;
}

namespace canvora::host::ui {

using HelpViewer = std::function<void(const QUrl& address)>;

// The viewer from now on (empty: the desktop's browser); returns the one before.
HelpViewer SetHelpViewer(HelpViewer viewer);

void ShowHelp(CMainApp& app, int topic);

}  // namespace canvora::host::ui
