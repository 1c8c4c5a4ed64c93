/*
 * Turns a topic into a local file address, with a fragment when the topic has an anchor, and
 * passes it to the current viewer, one value shared by the whole program.
 */
#include "host/ui/help_opener.h"

#include <QDesktopServices>
#include <QFileInfo>

#include "host/core/main_app.h"
#include "host/dialogs/help_topics.h"

namespace canvora::host::ui {

namespace {

void OpenInBrowser(const QUrl& address) { QDesktopServices::openUrl(address); }

HelpViewer& CurrentViewer() {
    static HelpViewer viewer = &OpenInBrowser;
    return viewer;
}

}  // namespace

HelpViewer SetHelpViewer(HelpViewer viewer) {
    HelpViewer previous = std::move(CurrentViewer());
    // The move above leaves the shared viewer unspecified, so it is filled again at once, never
    // with an empty function that ShowHelp would throw on.
    CurrentViewer() = viewer ? std::move(viewer) : HelpViewer(&OpenInBrowser);
    return previous;
}

void ShowHelp(CMainApp& app, int topic) {
    const std::string page = HelpPagePath(app.moduleFolder);
    const QString path = QString::fromUtf8(page.c_str());
    if (!QFileInfo(path).isFile()) {
        app.ShowMessage(page + " is not found.");
        return;
    }
    QUrl address = QUrl::fromLocalFile(path);
    const std::string anchor = HelpAnchor(topic);
    // Set as a fragment, because fromLocalFile would take a # in the path as part of the file
    // name.
    if (!anchor.empty()) address.setFragment(QString::fromStdString(anchor));
    CurrentViewer()(address);
}

}  // namespace canvora::host::ui
