/*
 * Turns a help topic into a page path under the program folder and passes that path to one
 * replaceable callable, having first checked that the page is a regular file.
 */
#include "launcher/ui/help_viewer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "launcher/core/help_pages.h"
#include "launcher/ui/launch_messages.h"
#include "launcher/ui/qt_text.h"

namespace canvora::launcher::ui {

namespace {

bool OpenInBrowser(const std::string& pagePath) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(pagePath)));
}

HelpViewer& CurrentViewer() {
    static HelpViewer viewer = &OpenInBrowser;
    return viewer;
}

}  // namespace

HelpViewer SetHelpViewer(HelpViewer viewer) {
    HelpViewer previous = std::move(CurrentViewer());
    // An empty viewer would throw when called, so the browser takes its place and ShowHelpTopic
    // can call without a test.
    CurrentViewer() = viewer ? std::move(viewer) : HelpViewer(&OpenInBrowser);
    return previous;
}

void ShowHelpTopic(const std::string& programFolder, int topic) {
    const std::string page = HelpPagePath(programFolder, topic);
    if (!QFileInfo(ToQString(page)).isFile()) {
        ShowMessageId(strings::kHelpPageMissing, {page});
        return;
    }
    CurrentViewer()(page);
}

}  // namespace canvora::launcher::ui
